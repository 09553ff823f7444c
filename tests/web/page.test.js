// The page around the game: it follows the window and its turns at the device's pixel ratio,
// fetches the sprite atlas of the density the screen needs, keeps the browser's own gestures
// (long-press menu, selection, scrolling) away from the child, starts the sound with the first
// touch, pauses while hidden, and says what is wrong when the browser lacks what the game needs.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { chromium } = require("playwright-core");
const { sharedBrowser, openDevice, Game } = require("./browser.js");

const shared = sharedBrowser();

test("the canvas follows the window, its turns and the pixel ratio", async () => {
  const { context, page, cdp } = await openDevice(shared.browser, { width: 915, height: 412, scale: 2 });
  const game = new Game(page, cdp, require("node:os").tmpdir());
  try {
    await page.goto(shared.server.url + "?scene=Scenes_0");
    await page.evaluate(() => salonGame.started);
    await game.frames(3);
    const canvasPixels = () => page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(await canvasPixels(), [1830, 824]);
    assert.deepEqual((await game.state()).screen, [1830, 824]);
    await page.setViewportSize({ width: 412, height: 915 });  // turned to portrait
    await game.until("the turned screen", (s) => s.screen[0] === 824);
    assert.deepEqual(await canvasPixels(), [824, 1830]);
    // Upright, the game keeps the full width and leaves bars above and below.
    const [w, h] = (await game.state()).screen;
    assert.equal(w, 824);
    assert.ok(h < 1830, "no bars on an upright phone: " + h);
    const style = await page.evaluate(() => {
      const c = getComputedStyle(document.getElementById("canvas"));
      const b = getComputedStyle(document.body);
      return [c.touchAction, b.userSelect, b.overflow];
    });
    assert.deepEqual(style, ["none", "none", "hidden"]);
    const menu = await page.evaluate(() => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.ok(menu, "a long press opens the browser's menu");
  } finally {
    await context.close();
  }
});

test("the page fetches the one sprite atlas that fits the screen's device pixels", async () => {
  // [CSS width, height, pixel ratio, tier]: the game's height is the canvas's in device pixels,
  // or three quarters of its width upright; the tier is the smallest at least 90% of it.
  for (const [width, height, scale, tier] of [[915, 412, 1, 720], [915, 412, 2.625, 1080],
                                               [412, 915, 2.625, 1080], [1024, 768, 2, 1440],
                                               [1280, 900, 1, 1080], [2560, 1440, 1, 1440]]) {
    const { context, page, cdp, log } = await openDevice(shared.browser, { width, height, scale });
    const game = new Game(page, cdp, require("node:os").tmpdir());
    try {
      const fetched = new Set();
      page.on("request", (r) => {
        const m = /\/atlases\/(\d+)\//.exec(r.url());
        if (m) fetched.add(Number(m[1]));
        if (/\.svg$/.test(r.url())) fetched.add(r.url());
      });
      await page.goto(shared.server.url + "?scene=Scenes_0");
      await page.evaluate(() => salonGame.started);
      await game.frames(5);
      const what = [width, height, scale].join(" ");
      assert.deepEqual([...fetched], [tier], what);
      assert.equal(await page.evaluate(() => salonGame.problem), null, what + ": " + log.join("\n"));
    } finally {
      await context.close();
    }
  }
});

// Headless Chromium lets any page play sound, so the page gets a phone's rule instead: an
// audio context starts suspended and resumes only while a touch (or click, or key) is active.
function phoneAutoplay() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() { return navigator.userActivation.isActive ? super.resume() : Promise.resolve(); }
  };
}

test("sound starts with the first touch, as a phone's browser requires", async () => {
  const { context, page, cdp } = await openDevice(shared.browser, { width: 915, height: 412, scale: 1 });
  const game = new Game(page, cdp, require("node:os").tmpdir());
  try {
    await page.addInitScript(phoneAutoplay);
    await page.goto(shared.server.url + "?scene=Scenes_0");
    await page.evaluate(() => salonGame.started);
    const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? "no audio");
    await game.frames(30);
    assert.equal(await audio(), "suspended");
    await game.tap({ x: 457, y: 200 });
    await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null,
                               { timeout: 5000 });
    // The game went on through it.
    const frame = await game.frame();
    await game.frames(5);
    assert.ok(await game.frame() >= frame + 5);
  } finally {
    await context.close();
  }
});

test("a hidden tab pauses the game, which goes on where it was", async () => {
  const { context, page, cdp } = await openDevice(shared.browser, { width: 800, height: 450, scale: 1 });
  const game = new Game(page, cdp, require("node:os").tmpdir());
  try {
    await page.goto(shared.server.url + "?scene=Scenes_0");
    await page.evaluate(() => salonGame.started);
    await game.frames(10);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { value: h, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await setHidden(true);
    const frame = await game.frame();
    const time = (await game.state()).realtime;
    await page.waitForTimeout(1500);
    assert.ok(await game.frame() <= frame + 1, "frames ran while hidden");
    await setHidden(false);
    await game.frames(3);
    const after = (await game.state()).realtime;
    assert.ok(after - time < 0.5, "the game jumped " + (after - time) + " s ahead after the pause");
  } finally {
    await context.close();
  }
});

// Browsers without WebAssembly or WebGL: a message, never a blank canvas. WebGL is switched off
// in the browser itself; WebAssembly is taken away from the page before it runs.
for (const [lack, flag, before, words] of [
       ["WebAssembly", null, () => { delete globalThis.WebAssembly; }, /WebAssembly/],
       ["WebGL", "--disable-3d-apis", null, /WebGL/]]) {
  test("a browser without " + lack + " gets a clear message", async () => {
    const bare = await chromium.launch({ executablePath: process.env.SALON_CHROMIUM || "/usr/bin/chromium",
                                         headless: true, args: ["--no-sandbox", ...(flag ? [flag] : [])] });
    try {
      const page = await bare.newPage();
      if (before) await page.addInitScript(before);
      const errors = [];
      page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
      await page.goto(shared.server.url);
      await page.waitForSelector("#problem:not(.hidden)", { timeout: 15000 });
      assert.match(await page.textContent("#problem-text"), words);
      assert.ok(errors.some((e) => words.test(e)), "nothing said in the console");
    } finally {
      await bare.close();
    }
  });
}

test("the loading bar fills while the game's files arrive, then gives way to the game", async () => {
  const { context, page, cdp } = await openDevice(shared.browser, { width: 800, height: 450, scale: 1 });
  try {
    // A slow connection: about 4 MB/s.
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions",
                   { offline: false, latency: 20, downloadThroughput: 4e6, uploadThroughput: 1e6 });
    await page.goto(shared.server.url + "?scene=Scenes_0", { waitUntil: "commit" });
    const widths = [];
    const end = Date.now() + 30000;
    while (Date.now() < end) {
      const [shown, width] = await page.evaluate(() => [
        !document.getElementById("loading").classList.contains("hidden"),
        parseFloat(document.getElementById("bar-fill").style.width || "0")]);
      if (!shown) break;
      widths.push(width);
      await page.waitForTimeout(50);
    }
    assert.ok(widths.some((w) => w > 0 && w < 100), "the bar never showed progress: " + widths);
    for (let i = 1; i < widths.length; ++i) assert.ok(widths[i] >= widths[i - 1], "the bar went back");
    await page.waitForFunction(() => salonGame.frame() > 2);
    assert.ok(await page.isHidden("#loading"));
  } finally {
    await context.close();
  }
});
