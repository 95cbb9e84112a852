"use strict";
// The page around the game: downloads it with a loading bar, keeps its save in IndexedDB, tells it
// when the page is hidden or shown, hands it the safe-area insets, and starts sound, fullscreen and
// the orientation lock on the first touch. window.acre is what tests and the bench script read.
(() => {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("loading-fill");
  const loadingText = document.getElementById("loading-text");
  const notice = document.getElementById("notice");
  const saveRoot = "/libsdl"; // SDL's preference path in the browser lies under it

  const acre = (window.acre = {
    readOnly: false, // another tab holds the save
    frameTimes: [], // main-thread milliseconds of each animation frame the game ran in
    scenes: [], // {name, at}: each scene's first frame, at milliseconds since the page started loading
    writeOuts: 0, // store write-outs to IndexedDB that completed
    marks: {}, // milliseconds since the page started loading: downloaded, started, and each scene
    exitCode: null,
    errors: [],
    // The state as --dump-state writes it; the screen rectangle of a UI object (pixels).
    state: () => JSON.parse(Module.ccall("acre_state", "string", [], [])),
    uiRect: (path) => JSON.parse(Module.ccall("acre_ui_rect", "string", ["string"], [path])),
  });

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // The address may carry options that change how the game plays (never where it reads or writes):
  // ?autoplay, ?headless, ?scene=NAME, ?seed=N, ?seconds=S, ?frames=N. The page's loading bar stands
  // in for the splash screen, so a game starts at the loading scene.
  function commandLine() {
    const ratio = window.devicePixelRatio || 1;
    // Each value joined to its option, so that no value can be read as an option of its own.
    const args = [`--scene=${params.get("scene") || "Loading"}`];
    args.push(`--screen-size=${Math.round(innerWidth * ratio)}x${Math.round(innerHeight * ratio)}`);
    for (const flag of ["autoplay", "headless"]) if (params.has(flag)) args.push("--" + flag);
    for (const name of ["seed", "seconds", "frames"]) if (params.has(name)) args.push(`--${name}=${params.get(name)}`);
    return args;
  }

  // One tab at a time writes the save; another plays from a copy and says so.
  function claimSave() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request("acre-save", { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held for as long as the page lives.
        return lock ? new Promise(() => {}) : undefined;
      });
    });
  }

  let syncing = false;
  let syncAgain = false;
  function writeOut() {
    if (acre.readOnly) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error("error: the save could not be written to the browser's storage: " + error);
      else acre.writeOuts += 1;
      if (syncAgain) {
        syncAgain = false;
        writeOut();
      }
    });
  }

  function mountSave() {
    const FS = Module.FS;
    FS.mkdir(saveRoot);
    FS.mount(Module.IDBFS, {}, saveRoot);
    Module.addRunDependency("acre-save");
    FS.syncfs(true, (error) => {
      if (error) console.error("error: the save could not be read from the browser's storage: " + error);
      Module.removeRunDependency("acre-save");
    });
  }

  // CSS pixels; ?insets=TOP,RIGHT,BOTTOM,LEFT tries a device's notch on a desktop browser.
  function safeAreaInsets() {
    const given = (params.get("insets") || "").split(",").map(Number);
    if (given.length === 4 && given.every((v) => v >= 0)) return given;
    const style = getComputedStyle(document.getElementById("safe-area-probe"));
    return ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"].map((p) => parseFloat(style[p]) || 0);
  }

  function sendSafeArea() {
    if (!running) return;
    const [top, right, bottom, left] = safeAreaInsets();
    Module._acre_safe_area(left, top, right, bottom, innerWidth, innerHeight);
  }

  function setVisible(visible) {
    if (!running) return;
    Module._acre_page_visible(visible ? 1 : 0);
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) (visible ? audio.resume() : audio.suspend()).catch(() => {});
  }

  let touched = false;
  function firstTouch() {
    if (touched) return;
    touched = true;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== "running") audio.resume().catch(() => {});
    if (params.has("nofullscreen") || acre.readOnly || !running) return;
    const page = document.documentElement;
    if (page.requestFullscreen && !document.fullscreenElement)
      page
        .requestFullscreen({ navigationUI: "hide" })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("portrait"))
        .catch(() => {});
  }

  // Downloads a file with the bar counting its bytes; sizes come from the build.
  const sizes = window.acreDownloadSizes || {};
  const received = {};
  function showProgress() {
    const total = Object.values(sizes).reduce((a, b) => a + b, 0);
    const got = Object.values(received).reduce((a, b) => a + b, 0);
    const share = total > 0 ? Math.min(1, got / total) : 0;
    fill.style.width = `${Math.round(share * 100)}%`;
    loadingText.textContent = `Loading… ${Math.round(share * 100)}%`;
  }
  async function download(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      received[name] = length;
      showProgress();
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes.buffer;
  }

  let running = false;
  function fail(text) {
    acre.errors.push(text);
    loadingText.textContent = text;
    showNotice(text);
  }

  async function start() {
    const [claimed, wasm, data] = await Promise.all([claimSave(), download("acre.wasm"), download("acre.data")]);
    acre.marks.downloaded = Math.round(performance.now());
    acre.readOnly = !claimed;
    if (acre.readOnly) showNotice("This game is open in another tab: this tab plays, but nothing it does is saved.");
    loadingText.textContent = "Starting…";
    window.Module = {
      canvas,
      arguments: commandLine(),
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      preRun: [mountSave],
      print: (text) => console.log(text),
      printErr: (text) => (text.startsWith("error: ") ? console.error(text) : console.warn(text)),
      onRuntimeInitialized: () => (acre.marks.started = Math.round(performance.now())),
      // The game's side of the page exists: from here on it hears of the page.
      acreReady: () => {
        running = true;
        sendSafeArea();
      },
      onAbort: (what) => fail(`The game stopped: ${what}`),
      acreWriteOut: writeOut,
      acreFrameTook: (ms) => {
        if (acre.frameTimes.length >= 100000) acre.frameTimes.splice(0, 50000);
        acre.frameTimes.push(ms);
      },
      acreSceneShown: (name) => {
        acre.scenes.push({ name, at: performance.now() });
        acre.marks[name] = Math.round(performance.now());
        loading.hidden = true;
      },
      acreFinished: (code) => {
        acre.exitCode = code;
        loading.hidden = true;
        if (code !== 0) showNotice(`The game ended (exit code ${code}).`);
      },
    };
    const script = document.createElement("script");
    script.src = "acre.js";
    script.onerror = () => fail("acre.js could not be loaded");
    document.body.appendChild(script);
  }

  document.addEventListener("visibilitychange", () => setVisible(document.visibilityState === "visible"));
  // A page being closed (or put in the back-forward cache) may never run again: out with the save.
  addEventListener("pagehide", () => setVisible(false));
  addEventListener("pageshow", (event) => event.persisted && setVisible(true));
  addEventListener("resize", sendSafeArea);
  addEventListener("orientationchange", sendSafeArea);
  for (const type of ["touchstart", "pointerdown", "keydown"]) addEventListener(type, firstTouch, { capture: true, passive: true });
  // No pinch zoom, double-tap zoom or context menu.
  for (const type of ["gesturestart", "dblclick", "contextmenu"]) addEventListener(type, (e) => e.preventDefault());
  start().catch((error) => fail(`The game could not be loaded: ${error.message}`));
})();
