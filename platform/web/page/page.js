// The page around the game: the command line from the page's address, the
// canvas kept at the screen's pixels, the download's progress bar, the
// settings kept in the browser's database, full screen and landscape on
// phones and tablets, the back key, and the end of a run.
//
// Address options: autoplay=1 (the bot plays), seed=N, level=N, record=1 (the
// run is recorded; tfPage.recording() gives it), demo=1, family-safe=1 (the
// family-safe advertisement policy), fullscreen=0 (never
// ask for full screen), and the host stand-ins' settings (tfHost.ADDRESS_NAMES,
// or a setting's full name such as tumblefern.ad.rewardFrames=60).
"use strict";

const tfPage = (() => {
  const RECORDING = "/tmp/run.rec";
  const DATA = "/data";
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById("canvas");
  const progress = document.getElementById("progress");
  const progressBar = document.getElementById("progress-bar");
  const ending = document.getElementById("ending");
  const touchScreen = window.matchMedia("(pointer: coarse)").matches;

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  }
  fitCanvas();
  window.addEventListener("resize", fitCanvas);

  // The game's surface: the screen's pixels, landscape even when the page opens upright.
  const surface = [Math.max(canvas.width, canvas.height), Math.min(canvas.width, canvas.height)];

  function commandLine() {
    const args = ["--data-dir", DATA, "--size", `${surface[0]}x${surface[1]}`];
    if (params.get("autoplay") === "1") args.push("--autoplay");
    if (params.get("demo") === "1") args.push("--demo");
    if (params.get("family-safe") === "1") args.push("--family-safe");
    if (params.get("record") === "1") args.push("--record", RECORDING);
    for (const name of ["seed", "level"]) if (params.has(name)) args.push(`--${name}`, params.get(name));
    return args;
  }

  for (const [name, value] of params) {
    const setting = tfHost.ADDRESS_NAMES[name] || (name.startsWith("tumblefern.") ? name : null);
    if (setting) tfHost.setProperty(setting, value);
  }

  // The first tap or key lets audio start; on a touch screen it also asks for full screen, landscape.
  function firstGesture() {
    tfAudio.resume();
    if (!touchScreen || params.get("fullscreen") === "0" || document.fullscreenElement) return;
    const page = document.documentElement;
    if (!page.requestFullscreen) return;
    page.requestFullscreen({ navigationUI: "hide" })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
      .catch(() => {});
  }
  for (const kind of ["pointerdown", "touchstart", "keydown"]) window.addEventListener(kind, firstGesture, true);

  // The back key: the small button at the top, and a phone's own back button or gesture (the
  // browser's history goes back one step, which the page takes back at once) until the run ends.
  const pressBack = () => {
    if (Module._tf_web_back) Module._tf_web_back();
  };
  document.getElementById("back").addEventListener("click", (event) => {
    event.preventDefault();
    pressBack();
  });
  let running = true;
  history.pushState({ game: true }, "");
  window.addEventListener("popstate", () => {
    if (!running) return;
    pressBack();
    history.pushState({ game: true }, "");
  });

  let syncing = false;
  let syncAgain = false;
  function persist() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      if (error) console.warn("tumblefern: the settings could not be kept in the browser", error);
      syncing = false;
      if (syncAgain) {
        syncAgain = false;
        persist();
      }
    });
  }

  function showProgress(text) {
    const numbers = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
    if (numbers) progressBar.style.width = `${(100 * Number(numbers[1])) / Number(numbers[2])}%`;
    if (!text) progress.hidden = true;
  }

  const page = {
    summary: null,
    failure: null,
    persist,
    openPage(url) {
      window.open(url, "_blank", "noopener,noreferrer");
      return true;
    },
    // The run is over: its summary line, and why it failed ("" when it did not).
    finished(summary, failure) {
      running = false;
      page.summary = JSON.parse(summary);
      page.failure = failure;
      ending.hidden = false;
      if (params.get("record") === "1") {
        const link = document.getElementById("recording");
        link.href = URL.createObjectURL(new Blob([page.recording()], { type: "text/plain" }));
        link.hidden = false;
      }
    },
    // The run could not start: why, on the page.
    failed(why) {
      running = false;
      page.failure = why;
      showProgress("");
      document.getElementById("ending-text").textContent = `The game cannot start here: ${why}`;
      ending.hidden = false;
    },
    recording() {
      return Module.FS.readFile(RECORDING, { encoding: "utf8" });
    },
    autoplay(level) {
      Module._tf_web_autoplay(level || 0);
    },
    // The class of the scene the player sees ("" before and after the run).
    scene() {
      return page.ready ? Module.ccall("tf_web_scene", "string", [], []) : "";
    },
    // What the animation frames cost, by scene (web_run.h); kept after the run ends.
    frameTimes() {
      return JSON.parse(Module.ccall("tf_web_frame_times", "string", [], []));
    },
    // Where the first visible node showing the picture stands, in CSS pixels, or null.
    locate(picture) {
      return page.ready ? JSON.parse(Module.ccall("tf_web_locate", "string", ["string"], [picture])) : null;
    },
    ready: false,
  };

  window.Module = {
    canvas,
    arguments: commandLine(),
    preRun: [
      () => {
        const FS = Module.FS;
        FS.mkdir(DATA);
        FS.mount(IDBFS, {}, DATA);
        Module.addRunDependency("settings");
        FS.syncfs(true, (error) => {
          if (error) console.warn("tumblefern: the kept settings could not be read", error);
          Module.removeRunDependency("settings");
        });
      },
    ],
    onRuntimeInitialized() {
      tfHost.attach(Module);
    },
    postRun: [() => {
      page.ready = true;
      showProgress("");
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: showProgress,
    onAbort: (what) => page.failed(String(what)),
  };
  return page;
})();
