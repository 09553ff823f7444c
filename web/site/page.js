// Starts the web game: checks what the browser can do, turns the address's query into the
// game's command line, fetches the sprite atlas of the density that fits the screen, shows the
// loading bar while game.data and the atlas arrive, unlocks sound on the first touch, pauses the
// game while the tab is hidden, and says clearly on the page (and in the console) when something
// stops the game.
//
// The query is the command line of docs/automation.md: ?scene=Scenes_0&seed=3 runs the game
// as `--scene Scenes_0 --seed 3`; a name without a value is a flag (?dev-overlays). Options
// that name files to read (?script=, ?channel-json=) are fetched from beside the page first.
// Files the game writes (--trace, --log, --host-log, state and screenshot lines of a script)
// land in the browser's memory; read them with salonGame.readFile(path).
//
// window.salonGame, for the host and for outside checks:
//   state()            the state dump, parsed
//   frame()            frames run so far
//   buttonPoint(name, sprite)  where a finger taps the button, in page (CSS) pixels, or null:
//                      sprite true names a sprite button by its command name, false the object
//                      of a UI button
//   worldPoint(x, y)   a world point of the main camera in page pixels, or null
//   readFile(path)     a file the game wrote, as text (readBytes(path): as bytes)
//   callMsg(text), callFail(text), callChannel(text)   the host's answers (host.js)
//   started            a promise, settled when the first frame is about to run
//   finished           a promise of {status, message}: a QA script ended, or the game did
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const barFill = document.getElementById("bar-fill");
  const loadingText = document.getElementById("loading-text");
  const problem = document.getElementById("problem");
  const problemText = document.getElementById("problem-text");

  let settleStarted, settleFinished;
  const api = {
    started: new Promise((resolve) => { settleStarted = resolve; }),
    finished: new Promise((resolve) => { settleFinished = resolve; }),
    problem: null,  // the message shown when something stopped the game
    state() { return JSON.parse(Module.UTF8ToString(Module._salon_web_state())); },
    frame() { return Module._salon_web_frame(); },
    buttonPoint(name, sprite) {
      return pagePoint((out) => Module.ccall("salon_web_button_point", "number",
                                             ["number", "string", "number"],
                                             [sprite ? 1 : 0, name, out]));
    },
    worldPoint(x, y) { return pagePoint((out) => Module._salon_web_world_point(x, y, out)); },
    readFile(path) { return Module.FS.readFile(path, { encoding: "utf8" }); },
    readBytes(path) { return Module.FS.readFile(path); },
    callMsg(text) { deliver("callMsg", text); },
    callFail(text) { deliver("callFail", text); },
    callChannel(text) { deliver("callChannel", text); },
  };
  window.salonGame = api;

  // Game screen pixels (lower-left origin) to page pixels. The game is drawn centred in the
  // canvas at the largest scale that fits (bars where the shapes differ).
  function pagePoint(fill) {
    const out = Module._malloc(8);
    try {
      if (!fill(out)) return null;
      const x = Module.HEAPF32[out >> 2], y = Module.HEAPF32[(out >> 2) + 1];
      const [w, h] = screenSize();
      const box = canvas.getBoundingClientRect();
      const scale = Math.min(box.width / w, box.height / h);
      return {
        x: box.left + (box.width - w * scale) / 2 + x * scale,
        y: box.top + (box.height - h * scale) / 2 + (h - y) * scale,
      };
    } finally {
      Module._free(out);
    }
  }
  function screenSize() {
    const out = Module._malloc(8);
    try {
      Module._salon_web_screen_size(out);
      return [Module.HEAP32[out >> 2], Module.HEAP32[(out >> 2) + 1]];
    } finally {
      Module._free(out);
    }
  }

  function deliver(method, text) {
    Module.ccall("salon_web_host_message", null, ["string", "string", "string"],
                 ["ClientIdeObject", method, String(text ?? "")]);
  }

  function showProblem(text) {
    if (api.problem) return;  // the first cause is the one to tell
    api.problem = text;
    console.error("salon: " + text);
    problemText.textContent = text;
    loading.classList.add("hidden");
    problem.classList.remove("hidden");
    settleFinished({ status: 2, message: text });
  }
  document.getElementById("problem-reload").addEventListener("click", () => location.reload());
  // A short note over the game that goes by itself (the camera could not be opened).
  let noticeTimer = null;
  function notice(text) {
    const el = document.getElementById("host-toast");
    el.textContent = text;
    el.classList.remove("hidden");
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => el.classList.add("hidden"), 4000);
  }
  window.salonPage = {
    notice,
    // Called by the game when a QA script ends or the game stops.
    finished(status, message) {
      settleFinished({ status, message });
      if (status !== 0) showProblem("The game stopped: " + message);
    },
  };

  // ---- what the browser must have
  function missingWebAssembly() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
      return "This browser cannot run the game: it has no WebAssembly. " +
             "Please open it in an up-to-date browser.";
    return null;
  }
  // A first WebGL context can take the browser a good part of a second to make (it starts its
  // drawing side), so the downloads are under way before this runs.
  function missingWebGL() {
    const probe = document.createElement("canvas");
    if (!(probe.getContext("webgl") || probe.getContext("experimental-webgl")))
      return "This browser cannot draw the game: WebGL is switched off or missing. " +
             "Please switch on hardware acceleration or use another browser.";
    return null;
  }

  // ---- the command line from the query
  const FILE_OPTIONS = new Set(["script", "channel-json"]);
  async function commandLine() {
    const args = [];
    const files = [];
    for (const [key, value] of new URLSearchParams(location.search)) {
      if (key === "channel-json") {
        files.push(fetchText(value).then((text) => window.salonHost.setChannel?.(text)));
        continue;
      }
      if (FILE_OPTIONS.has(key)) {
        const path = "/in/" + key;
        files.push(fetchText(value).then((text) => ({ path, text })));
        args.push("--" + key, path);
      } else {
        args.push("--" + key);
        if (value !== "") args.push(value);
      }
    }
    if (!new URLSearchParams(location.search).has("channel-json"))
      files.push(fetchText("channel.json").then((text) => window.salonHost.setChannel?.(text),
                                                () => {}));
    const loaded = (await Promise.all(files)).filter((f) => f && f.path);
    return { args, loaded };
  }

  async function fetchText(url) {
    let response;
    try {
      response = await fetch(url, { cache: "no-store" });
    } catch (e) {
      throw new Error("cannot fetch " + url + " (" + e.message + ")");
    }
    if (!response.ok) throw new Error("cannot fetch " + url + " (" + response.status + ")");
    return response.text();
  }

  // ---- the sprite atlas: the build packs every sprite at a few densities (atlases/atlases.json
  // lists each tier's files and bytes). The page fetches the one the game's screen needs, by
  // the game's own rule: the smallest tier at least 90% of the game's height in device pixels,
  // or the largest. The game's height is the canvas's, or three quarters of its width when the
  // canvas is narrower than 4:3. The tier is chosen once, for the screen the game starts on.
  function atlasTier(tiers) {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(box.width * ratio), height = Math.floor(box.height * ratio);
    const game = Math.min(height, Math.floor(width * 3 / 4));
    const sorted = tiers.slice().sort((a, b) => a - b);
    return sorted.find((t) => t >= 0.9 * game) ?? sorted[sorted.length - 1];
  }
  // `requested()` is called once every file of the tier has been asked for.
  async function fetchAtlas(requested) {
    const manifest = JSON.parse(await fetchText("atlases/atlases.json"));
    const tier = atlasTier(Object.keys(manifest).map(Number));
    const { files, bytes } = manifest[tier];
    progress.atlas = [0, bytes];
    const pending = files.map((name) =>
      fetchBytes("atlases/" + tier + "/" + name, (n) => { progress.atlas[0] += n; showProgress(); })
        .then((data) => ({ name, data })));
    requested();
    return { tier, files: await Promise.all(pending) };
  }
  async function fetchBytes(url, onBytes) {
    let response;
    try {
      response = await fetch(url);
      if (!response.ok) throw new Error(String(response.status));
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        size += value.length;
        onBytes(value.length);
      }
      const data = new Uint8Array(size);
      let at = 0;
      for (const c of chunks) { data.set(c, at); at += c.length; }
      return data;
    } catch (e) {
      throw new Error("cannot fetch " + url + " (" + e.message + ")");
    }
  }

  // ---- the loading bar: game.data (the file packager reports "Downloading data...
  // (done/total)") and the atlas together; it never goes back.
  const progress = { data: [0, 0], atlas: [0, 0], shown: 0 };
  function showProgress() {
    const total = progress.data[1] + progress.atlas[1];
    if (!total) return;
    const fraction = Math.min(1, (progress.data[0] + progress.atlas[0]) / total);
    progress.shown = Math.max(progress.shown, fraction);
    barFill.style.width = (progress.shown * 100).toFixed(1) + "%";
    loadingText.textContent = "Loading… " + Math.round(progress.shown * 100) + "%";
  }
  function setStatus(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (m) {
      progress.data = [Number(m[1]), Number(m[2])];
      showProgress();
    } else if (text && !progress.shown) {
      loadingText.textContent = text.replace(/\.\.\.$/, "…");
    }
  }

  // ---- sound: browsers start audio only after a touch, a click or a key
  function unlockSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended" && !document.hidden) context.resume();
  }
  for (const type of ["pointerdown", "touchend", "mousedown", "keydown"])
    window.addEventListener(type, unlockSound, { capture: true, passive: true });

  // ---- pause while the tab is hidden
  document.addEventListener("visibilitychange", () => {
    if (!Module._salon_web_set_paused) return;
    Module._salon_web_set_paused(document.hidden ? 1 : 0);
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context) document.hidden ? context.suspend() : context.resume();
  });

  // ---- no long-press menu, no pinch or double-tap zoom, no selection
  for (const type of ["contextmenu", "selectstart", "dragstart", "gesturestart"])
    document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener("touchmove", (e) => { if (e.touches.length > 1) e.preventDefault(); },
                            { passive: false });

  window.addEventListener("error", (e) => showProblem(describe(e.error || e.message)));
  window.addEventListener("unhandledrejection", (e) => showProblem(describe(e.reason)));
  function describe(error) {
    const text = error && error.message ? error.message : String(error);
    if (/Network error|statusText|\.data|game\.wasm|fetch/i.test(text))
      return "The game's files could not be loaded (" + text + "). " +
             "Please check the connection and try again.";
    return text;
  }

  async function start() {
    const noWasm = missingWebAssembly();
    if (noWasm) return showProblem(noWasm);
    // The atlas and the files of the command line arrive while the game's code and data do
    // (index.html preloads those); the game starts once all are in.
    let requested;
    const atlasAsked = new Promise((resolve) => { requested = resolve; });
    const atlas = fetchAtlas(requested);
    atlas.catch(() => {});  // told below, once the game waits for it
    const files = commandLine();
    files.catch(() => {});
    await Promise.race([atlasAsked, atlas.catch(() => {})]);
    const noGl = missingWebGL();
    if (noGl) return showProblem(noGl);
    let line;
    try {
      line = await files;
    } catch (e) {
      return showProblem(describe(e));
    }
    window.Module = {
      canvas,
      arguments: line.args,
      setStatus,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [() => {
        Module.FS.mkdir("/in");
        Module.FS.mkdir("/out");
        for (const f of line.loaded) Module.FS.writeFile(f.path, f.text);
        Module.addRunDependency("atlas");
        atlas.then(({ tier, files }) => {
          const dir = "/built/atlases/" + tier;
          Module.FS.mkdirTree(dir);
          for (const f of files) Module.FS.writeFile(dir + "/" + f.name, f.data);
          window.salonPage.atlasTier = tier;
          Module.removeRunDependency("atlas");
        }, (e) => showProblem(describe(e)));
      }],
      onRuntimeInitialized() {
        barFill.style.width = "100%";
        loading.classList.add("hidden");
        settleStarted();
        canvas.focus();
      },
      onAbort: (what) => showProblem(describe(what)),
    };
    const script = document.createElement("script");
    script.src = "game.js";
    script.onerror = () => showProblem(describe("cannot fetch game.js"));
    document.body.appendChild(script);
  }
  start();
})();
