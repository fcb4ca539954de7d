package com.sdk.quorvex;

import java.util.ArrayList;
import java.util.List;
import org.tumblefern.host.HostSettings;

/**
 * The desktop's stand-in for the advertisement SDK's bridge. It records every
 * call, keeps what is showing (for tests and for the window's placeholders),
 * and runs a pretend interstitial and a pretend rewarded video.
 *
 * Time is counted in the game's frames: the game calls tick() once per frame,
 * so runs and replays stay deterministic. Pretend callbacks are sent from an
 * SDK thread of their own, as the real SDK does, and tick() waits for it.
 *
 * Settings (HostSettings): tumblefern.ad.bannerHeight (the answer of
 * bannerHeight), tumblefern.ad.interstitialFrames, tumblefern.ad.rewardFrames
 * and tumblefern.ad.overlayFrames (how long the pretend advertisements run),
 * tumblefern.ad.rewardEarned ("no": the pretend video closes without its reward),
 * tumblefern.ad.rewardLoaded ("no": no rewarded video is ever ready).
 */
public final class QuorVexBridge {
    private static final int NOT_RUNNING = -1;

    private static final List<String> calls = new ArrayList<>();
    private static boolean bannerTop;
    private static int rectanglePosition = NOT_RUNNING;
    private static int overlayFramesLeft = NOT_RUNNING;
    private static int interstitialFramesLeft = NOT_RUNNING;
    private static int rewardFramesLeft = NOT_RUNNING;
    private static boolean interstitialOpenReported;
    private static boolean rewardLoadReported;
    private static int[] iconRectangle = {0, 0, 0, 0};

    private QuorVexBridge() {}

    public static synchronized void interstitialAd() {
        record("interstitialAd");
        if (interstitialFramesLeft == NOT_RUNNING) {
            interstitialFramesLeft = HostSettings.count("tumblefern.ad.interstitialFrames");
            interstitialOpenReported = false;
        }
    }

    public static synchronized void RewardVideoAD() {
        record("RewardVideoAD");
        if (rewardFramesLeft == NOT_RUNNING) {
            rewardFramesLeft = HostSettings.count("tumblefern.ad.rewardFrames");
            rewardLoadReported = false;
        }
    }

    public static synchronized void bannerAdTop() {
        record("bannerAdTop");
        bannerTop = true;
    }

    public static synchronized void hideBanner() {
        record("hideBanner");
        bannerTop = false;
    }

    public static synchronized void showRectangleBanner(int position) {
        record("showRectangleBanner " + position);
        rectanglePosition = position;
    }

    public static synchronized void rectangleBannerHide() {
        record("rectangleBannerHide");
        rectanglePosition = NOT_RUNNING;
    }

    public static synchronized void ShowAlertAD() {
        record("ShowAlertAD");
        overlayFramesLeft = HostSettings.count("tumblefern.ad.overlayFrames");
    }

    public static synchronized void showIconAd(int x, int y, int width, int height) {
        record("showIconAd " + x + " " + y + " " + width + " " + height);
        iconRectangle = new int[] {x, y, width, height};
    }

    public static synchronized String bannerHeight() {
        record("bannerHeight");
        return HostSettings.value("tumblefern.ad.bannerHeight");
    }

    /** "yes" while a rewarded video is ready to play (none is while one plays), else "no". */
    public static synchronized String rewardVideoLoaded() {
        record("rewardVideoLoaded");
        boolean loaded = !"no".equals(HostSettings.value("tumblefern.ad.rewardLoaded"));
        return loaded && rewardFramesLeft == NOT_RUNNING ? "yes" : "no";
    }

    /** One game frame: the pretend advertisements run on and report through the listeners. */
    public static void tick() throws InterruptedException {
        List<Runnable> reports = new ArrayList<>();
        synchronized (QuorVexBridge.class) {
            if (overlayFramesLeft != NOT_RUNNING) {
                overlayFramesLeft = overlayFramesLeft > 0 ? overlayFramesLeft - 1 : NOT_RUNNING;
            }
            if (interstitialFramesLeft != NOT_RUNNING) {
                if (!interstitialOpenReported) {
                    interstitialOpenReported = true;
                    reports.add(QuorVexInterstitialAdListener::cppInterstitialAdOpened);
                } else if (--interstitialFramesLeft <= 0) {
                    interstitialFramesLeft = NOT_RUNNING;
                    reports.add(QuorVexInterstitialAdListener::cppInterstitialAdClosed);
                }
            }
            if (rewardFramesLeft != NOT_RUNNING) {
                if (!rewardLoadReported) {
                    rewardLoadReported = true;
                    reports.add(QuorVexRewardedAdmob::QuorVexOnRewardADLoaded);
                } else if (--rewardFramesLeft <= 0) {
                    rewardFramesLeft = NOT_RUNNING;
                    boolean earned = !"no".equals(HostSettings.value("tumblefern.ad.rewardEarned"));
                    reports.add(earned ? QuorVexRewardedAdmob::QuorVexOnUserEarnedReward
                                       : QuorVexRewardedAdmob::QuorVexOnRewardAdClosed);
                }
            }
        }
        if (reports.isEmpty()) {
            return;
        }
        Thread sdkThread = new Thread(() -> reports.forEach(Runnable::run), "quorvex-sdk");
        sdkThread.start();
        sdkThread.join();
    }

    /**
     * What is showing, space-separated, in this order: "banner-top",
     * "rectangle:<position>", "overlay", "interstitial", "reward-video",
     * "icon:<x>,<y>,<width>,<height>" (only for a non-empty rectangle).
     */
    public static synchronized String showing() {
        List<String> parts = new ArrayList<>();
        if (bannerTop) {
            parts.add("banner-top");
        }
        if (rectanglePosition != NOT_RUNNING) {
            parts.add("rectangle:" + rectanglePosition);
        }
        if (overlayFramesLeft != NOT_RUNNING) {
            parts.add("overlay");
        }
        if (interstitialFramesLeft != NOT_RUNNING) {
            parts.add("interstitial");
        }
        if (rewardFramesLeft != NOT_RUNNING) {
            parts.add("reward-video");
        }
        if (iconRectangle[2] > 0 && iconRectangle[3] > 0) {
            parts.add("icon:" + iconRectangle[0] + "," + iconRectangle[1] + "," + iconRectangle[2] + ","
                      + iconRectangle[3]);
        }
        return String.join(" ", parts);
    }

    /** Every call so far, one per line, with its arguments. */
    public static synchronized String calls() {
        return String.join("\n", calls);
    }

    /** Forgets the calls and hides everything. */
    public static synchronized void reset() {
        calls.clear();
        bannerTop = false;
        rectanglePosition = NOT_RUNNING;
        overlayFramesLeft = NOT_RUNNING;
        interstitialFramesLeft = NOT_RUNNING;
        rewardFramesLeft = NOT_RUNNING;
        iconRectangle = new int[] {0, 0, 0, 0};
    }

    private static void record(String call) {
        calls.add(call);
    }

}
