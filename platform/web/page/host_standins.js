// The page's stand-ins for the phone's host activity and the advertisement
// SDK: the same answers and the same pretend advertisements as the desktop's
// Java classes (host/java), counted in the game's frames, so a run recorded
// here replays on the desktop to the same states. The game reaches them
// through its JNI bridge (js_vm.cpp): classes and static methods by their
// Java names and signatures.
"use strict";

const tfHost = (() => {
  const NOT_RUNNING = -1;

  // Every setting the host answers, with its default, as HostSettings.java has them. A run's
  // values are its "system properties": page.js sets them from the page's address, a replay
  // from its recording.
  const DEFAULTS = [
    ["tumblefern.ad.interstitialDelay", "60"],
    ["tumblefern.ad.bannerDelay", "60"],
    ["tumblefern.ad.bannerHeight", "50"],
    ["tumblefern.ad.interstitialFrames", "120"],
    ["tumblefern.ad.rewardFrames", "180"],
    ["tumblefern.ad.rewardEarned", "yes"],
    ["tumblefern.ad.overlayFrames", "180"],
    ["tumblefern.ad.policy", "default"],
    ["tumblefern.ad.rewardLoaded", "yes"],
  ];
  // The short names of settings in the page's address (?reward-earned=no); any setting can also
  // be given by its full name. A new host switch is one row in DEFAULTS and one here.
  const ADDRESS_NAMES = {
    "interstitial-delay": "tumblefern.ad.interstitialDelay",
    "banner-delay": "tumblefern.ad.bannerDelay",
    "banner-height": "tumblefern.ad.bannerHeight",
    "reward-earned": "tumblefern.ad.rewardEarned",
    "ad-policy": "tumblefern.ad.policy",
    "reward-loaded": "tumblefern.ad.rewardLoaded",
  };
  const properties = new Map();

  // Java's String.trim() and the \s of its patterns.
  const javaTrim = (text) => text.replace(/^[\x00-\x20]+|[\x00-\x20]+$/g, "");
  const JAVA_BLANKS = /[ \t\n\x0B\f\r]+/g;

  const HostSettings = {
    value(name) {
      const entry = DEFAULTS.find((e) => e[0] === name);
      if (!entry) return "";
      return properties.has(name) ? properties.get(name) : entry[1];
    },
    // A whole number of at least 1, or the default when the value is not one (Integer.parseInt's rules).
    count(name) {
      const entry = DEFAULTS.find((e) => e[0] === name);
      if (!entry) return 1;
      const text = javaTrim(HostSettings.value(name));
      const number = /^[+-]?[0-9]+$/.test(text) ? Number(text) : NaN;
      if (!Number.isSafeInteger(number) || number > 2147483647 || number < -2147483648) return Number(entry[1]);
      return Math.max(1, number);
    },
    describe() {
      return DEFAULTS.map(([name]) => {
        const shown = javaTrim(HostSettings.value(name)).replace(JAVA_BLANKS, "_");
        return `${name} ${shown === "" ? "_" : shown}\n`;
      }).join("");
    },
  };

  const vibrations = [];
  const AppActivity = {
    QUERY_PROPERTIES: ["tumblefern.ad.interstitialDelay", "tumblefern.ad.bannerDelay"],
    // Query 0: seconds between interstitials; query 1: seconds before banners; others: empty.
    Show_Level_call(query) {
      if (query < 0 || query >= AppActivity.QUERY_PROPERTIES.length) return "";
      return HostSettings.value(AppActivity.QUERY_PROPERTIES[query]);
    },
    // The advertisement policy the publisher chose: "family-safe" or "default".
    Ad_Policy_call() {
      return HostSettings.value("tumblefern.ad.policy");
    },
    vibrate(milliseconds) {
      vibrations.push(milliseconds);
      console.error(`[tumblefern-host] vibrate ${milliseconds} ms`);
      if (navigator.vibrate) navigator.vibrate(milliseconds);
    },
  };

  let module = null;
  // The game's exported callback for a native method, by JNI's naming.
  const mangle = (text) => text.replace(/_/g, "_1").replace(/\//g, "_");
  const nativeMethod = (className, method) => () => {
    const name = `_Java_${mangle(className)}_${mangle(method)}`;
    if (module && module[name]) module[name](module.tfJniEnv || 0, 0);
  };
  const REWARD = "com/sdk/quorvex/QuorVexRewardedAdmob";
  const INTERSTITIAL = "com/sdk/quorvex/QuorVexInterstitialAdListener";

  // The SDK's bridge: records every call, keeps what is showing and runs the pretend
  // interstitial and rewarded video, one step per game frame (tick).
  const sdk = {
    calls: [],
    bannerTop: false,
    rectanglePosition: NOT_RUNNING,
    overlayFramesLeft: NOT_RUNNING,
    interstitialFramesLeft: NOT_RUNNING,
    rewardFramesLeft: NOT_RUNNING,
    interstitialOpenReported: false,
    rewardLoadReported: false,
    iconRectangle: [0, 0, 0, 0],
  };
  const QuorVexBridge = {
    interstitialAd() {
      sdk.calls.push("interstitialAd");
      if (sdk.interstitialFramesLeft === NOT_RUNNING) {
        sdk.interstitialFramesLeft = HostSettings.count("tumblefern.ad.interstitialFrames");
        sdk.interstitialOpenReported = false;
      }
    },
    RewardVideoAD() {
      sdk.calls.push("RewardVideoAD");
      if (sdk.rewardFramesLeft === NOT_RUNNING) {
        sdk.rewardFramesLeft = HostSettings.count("tumblefern.ad.rewardFrames");
        sdk.rewardLoadReported = false;
      }
    },
    bannerAdTop() {
      sdk.calls.push("bannerAdTop");
      sdk.bannerTop = true;
    },
    hideBanner() {
      sdk.calls.push("hideBanner");
      sdk.bannerTop = false;
    },
    showRectangleBanner(position) {
      sdk.calls.push(`showRectangleBanner ${position}`);
      sdk.rectanglePosition = position;
    },
    rectangleBannerHide() {
      sdk.calls.push("rectangleBannerHide");
      sdk.rectanglePosition = NOT_RUNNING;
    },
    ShowAlertAD() {
      sdk.calls.push("ShowAlertAD");
      sdk.overlayFramesLeft = HostSettings.count("tumblefern.ad.overlayFrames");
    },
    showIconAd(x, y, width, height) {
      sdk.calls.push(`showIconAd ${x} ${y} ${width} ${height}`);
      sdk.iconRectangle = [x, y, width, height];
    },
    // "yes" while a rewarded video is ready to play (none is while one plays), else "no".
    rewardVideoLoaded() {
      sdk.calls.push("rewardVideoLoaded");
      const loaded = HostSettings.value("tumblefern.ad.rewardLoaded") !== "no";
      return loaded && sdk.rewardFramesLeft === NOT_RUNNING ? "yes" : "no";
    },
    bannerHeight() {
      sdk.calls.push("bannerHeight");
      return HostSettings.value("tumblefern.ad.bannerHeight");
    },
    // One game frame: the pretend advertisements run on and report through the listeners.
    tick() {
      const reports = [];
      if (sdk.overlayFramesLeft !== NOT_RUNNING) {
        sdk.overlayFramesLeft = sdk.overlayFramesLeft > 0 ? sdk.overlayFramesLeft - 1 : NOT_RUNNING;
      }
      if (sdk.interstitialFramesLeft !== NOT_RUNNING) {
        if (!sdk.interstitialOpenReported) {
          sdk.interstitialOpenReported = true;
          reports.push(nativeMethod(INTERSTITIAL, "cppInterstitialAdOpened"));
        } else if (--sdk.interstitialFramesLeft <= 0) {
          sdk.interstitialFramesLeft = NOT_RUNNING;
          reports.push(nativeMethod(INTERSTITIAL, "cppInterstitialAdClosed"));
        }
      }
      if (sdk.rewardFramesLeft !== NOT_RUNNING) {
        if (!sdk.rewardLoadReported) {
          sdk.rewardLoadReported = true;
          reports.push(nativeMethod(REWARD, "QuorVexOnRewardADLoaded"));
        } else if (--sdk.rewardFramesLeft <= 0) {
          sdk.rewardFramesLeft = NOT_RUNNING;
          const earned = HostSettings.value("tumblefern.ad.rewardEarned") !== "no";
          reports.push(nativeMethod(REWARD, earned ? "QuorVexOnUserEarnedReward" : "QuorVexOnRewardAdClosed"));
        }
      }
      reports.forEach((report) => report());
    },
    // What is showing, space-separated, in the Java stand-in's order and words.
    showing() {
      const parts = [];
      if (sdk.bannerTop) parts.push("banner-top");
      if (sdk.rectanglePosition !== NOT_RUNNING) parts.push(`rectangle:${sdk.rectanglePosition}`);
      if (sdk.overlayFramesLeft !== NOT_RUNNING) parts.push("overlay");
      if (sdk.interstitialFramesLeft !== NOT_RUNNING) parts.push("interstitial");
      if (sdk.rewardFramesLeft !== NOT_RUNNING) parts.push("reward-video");
      const [x, y, w, h] = sdk.iconRectangle;
      if (w > 0 && h > 0) parts.push(`icon:${x},${y},${w},${h}`);
      return parts.join(" ");
    },
    calls() {
      return sdk.calls.join("\n");
    },
  };

  // The Java classes by their JNI names: each static method by its name and signature.
  const S = "Ljava/lang/String;";
  const classes = {
    "org/tumblefern/host/AppActivity": {
      [`Show_Level_call(I)${S}`]: AppActivity.Show_Level_call,
      [`Ad_Policy_call()${S}`]: AppActivity.Ad_Policy_call,
      "vibrate(I)V": AppActivity.vibrate,
      [`vibrations()${S}`]: () => vibrations.join(","),
      "reset()V": () => vibrations.splice(0),
    },
    "org/tumblefern/host/HostSettings": {
      [`value(${S})${S}`]: HostSettings.value,
      [`count(${S})I`]: HostSettings.count,
      [`describe()${S}`]: HostSettings.describe,
    },
    "com/sdk/quorvex/QuorVexBridge": {
      "interstitialAd()V": QuorVexBridge.interstitialAd,
      "RewardVideoAD()V": QuorVexBridge.RewardVideoAD,
      "bannerAdTop()V": QuorVexBridge.bannerAdTop,
      "hideBanner()V": QuorVexBridge.hideBanner,
      "showRectangleBanner(I)V": QuorVexBridge.showRectangleBanner,
      "rectangleBannerHide()V": QuorVexBridge.rectangleBannerHide,
      "ShowAlertAD()V": QuorVexBridge.ShowAlertAD,
      "showIconAd(IIII)V": QuorVexBridge.showIconAd,
      [`bannerHeight()${S}`]: QuorVexBridge.bannerHeight,
      [`rewardVideoLoaded()${S}`]: QuorVexBridge.rewardVideoLoaded,
      "tick()V": QuorVexBridge.tick,
      [`showing()${S}`]: QuorVexBridge.showing,
      [`calls()${S}`]: QuorVexBridge.calls,
    },
  };

  return {
    ADDRESS_NAMES,
    attach(emscriptenModule) {
      module = emscriptenModule;
    },
    setProperty(name, value) {
      properties.set(name, value);
    },
    hasClass(name) {
      return Object.prototype.hasOwnProperty.call(classes, name);
    },
    hasMethod(className, name, signature) {
      return this.hasClass(className) && Object.prototype.hasOwnProperty.call(classes[className], name + signature);
    },
    // {value} with the method's answer (null for a void method), or {threw} when it throws.
    callStatic(className, name, signature, args) {
      try {
        const answer = classes[className][name + signature](...args);
        return { value: signature.endsWith(")V") || answer === undefined ? null : answer };
      } catch (error) {
        return { threw: String(error) };
      }
    },
    calls: QuorVexBridge.calls,
    showing: QuorVexBridge.showing,
  };
})();
