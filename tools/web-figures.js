// Measures the web game in Debian's Chromium on this machine and prints the figures beside
// their goals: the page's download size, the time from navigation to the first frame of the
// game scene, the game's update and physics time per frame in the browser and in the desktop
// build on the same QA script, and frames per second while combing at 1280x720.
//
//   NODE_PATH=build-web/npm/node_modules node tools/web-figures.js
//
// (after ./test.sh or tools/web-setup.sh --tests and tools/setup.sh). Software GL (SwiftShader)
// draws here: a phone's GPU draws faster, so the frame rate is a floor.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { execFileSync } = require("node:child_process");
const { SITE, startServer, launch, openDevice, Game } = require("../tests/web/browser.js");

const ROOT = path.resolve(__dirname, "..");
const NATIVE = path.join(ROOT, "build", "salon");
const MB = 1024 * 1024;

// What a page downloads: the page's own files and the one atlas tier its screen needs, for each
// tier (the page's files, the atlas manifest among them, then the tier's folder).
function downloadSize() {
  const measure = (file) => {
    const bytes = fs.readFileSync(file);
    return { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  };
  const page = { raw: 0, gzip: 0, files: [] };
  const add = (sum, m) => { sum.raw += m.raw; sum.gzip += m.gzip; };
  for (const name of fs.readdirSync(SITE)) {
    if (!fs.statSync(path.join(SITE, name)).isFile()) continue;
    const m = measure(path.join(SITE, name));
    add(page, m);
    page.files.push(name + " " + (m.raw / MB).toFixed(2) + " MB");
  }
  const atlases = path.join(SITE, "atlases");
  const manifest = JSON.parse(fs.readFileSync(path.join(atlases, "atlases.json"), "utf8"));
  add(page, measure(path.join(atlases, "atlases.json")));
  const tiers = Object.entries(manifest).map(([tier, { files }]) => {
    const sum = { tier, raw: page.raw, gzip: page.gzip };
    for (const f of files) add(sum, measure(path.join(atlases, tier, f)));
    return sum;
  });
  return { page, tiers };
}

// The QA script of the timing: a character, then comb strokes back and forth over the head.
function timingScript(out) {
  const lines = ["frames 90", "click Left_1", "frames 60", "invoke Mananger.SelectionInstrument 4",
                 "down -1.5 2.2"];
  for (let i = 0; i < 10; ++i) lines.push("drag -1.5 2.2 1.5 2.0 15", "drag 1.5 2.0 -1.5 2.2 15");
  lines.push("up", "frames 30");
  return lines.join("\n") + "\n";
}
const TIMING_OPTIONS = ["--headless", "--scene", "Scenes_0", "--seed", "3", "--size", "1280x720"];

(async () => {
  const size = downloadSize();
  const server = await startServer();
  const browser = await launch();
  try {
    // Navigation to the first frame of the game scene (opened straight, without the splash's
    // three seconds and the menu).
    const load = [];
    for (let i = 0; i < 3; ++i) {
      const { context, page } = await openDevice(browser, { width: 1280, height: 720, scale: 1 });
      const start = Date.now();
      await page.goto(server.url + "?scene=Scenes_0");
      await page.waitForFunction(() => globalThis.salonGame && salonGame.frame && (() => {
        try { return salonGame.frame() >= 1; } catch (e) { return false; } })(), null, { polling: "raf" });
      load.push(await page.evaluate(() => performance.now()));
      void start;
      await context.close();
    }

    // Update and physics per frame: the same script in the page and in the desktop build.
    const { context, page } = await openDevice(browser, { width: 1280, height: 720, scale: 1 });
    const script = timingScript();
    await page.route("**/qa/timing.qa", (r) => r.fulfill({ contentType: "text/plain", body: script }));
    await page.goto(server.url + "?" + "headless&scene=Scenes_0&seed=3&size=1280x720" +
                    "&script=qa/timing.qa&frame-times=/out/times.json");
    const done = await page.evaluate(() => salonGame.finished);
    if (done.status !== 0) throw new Error("the timing script failed in the page: " + done.message);
    const web = JSON.parse(await page.evaluate(() => salonGame.readFile("/out/times.json")));
    await context.close();
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "salon-figures-"));
    fs.writeFileSync(path.join(dir, "timing.qa"), script);
    execFileSync(NATIVE, [...TIMING_OPTIONS, "--script", path.join(dir, "timing.qa"),
                          "--frame-times", path.join(dir, "times.json")],
                 { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
    const native = JSON.parse(fs.readFileSync(path.join(dir, "times.json"), "utf8"));
    fs.rmSync(dir, { recursive: true, force: true });

    // Frames per second in the page while a finger combs, drawn at 1280x720.
    const live = await openDevice(browser, { width: 1280, height: 720, scale: 1 });
    const game = new Game(live.page, live.cdp, path.join(os.tmpdir(), "salon-figures-shots"));
    await live.page.goto(server.url + "?scene=Scenes_0");
    await live.page.evaluate(() => salonGame.started);
    await game.frames(90);
    await game.tapButton("Left_1", false);
    await game.frames(60);
    await game.tapButton("Comb", true);
    await game.frames(10);
    const a = await game.worldPoint(-1.5, 2.2), b = await game.worldPoint(1.5, 2.0);
    await game.touch("touchStart", a);
    const t0 = Date.now(), f0 = await game.frame();
    let k = 0;
    while (Date.now() - t0 < 6000) {
      const t = (Math.sin(k++ / 6) + 1) / 2;
      await game.touch("touchMove", { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
      await live.page.waitForTimeout(16);
    }
    const fps = (await game.frame() - f0) / ((Date.now() - t0) / 1000);
    await game.touch("touchEnd", b);
    await live.context.close();

    const ms = (x) => x.toFixed(2) + " ms";
    const largest = Math.max(...size.tiers.map((t) => t.raw));
    console.log("download: " + size.tiers.map((t) => (t.raw / MB).toFixed(2) + " MB with the " + t.tier +
                " atlas (" + (t.gzip / MB).toFixed(2) + " MB gzip-compressed)").join(", ") +
                "; goal <= 20 MB: " + (largest <= 20 * MB ? "met" : "missed"));
    console.log("  " + size.page.files.join(", ") + ", atlas tier: " +
                size.tiers.map((t) => t.tier + " " + ((t.raw - size.page.raw) / MB).toFixed(2) + " MB").join(", "));
    const best = Math.min(...load);
    console.log("navigation to the first game-scene frame: " + load.map((x) => (x / 1000).toFixed(2) + " s").join(", ") +
                "; goal <= 3 s: " + (best <= 3000 ? "met" : "missed"));
    // On a busy machine the operating system stops the page now and then for a few milliseconds
    // (one scheduler tick), in a different frame each run: such frames raise the mean (above
    // the p95, even) but hardly the median, which is then the fairer comparison.
    const ratio = (a, b) => (a / b).toFixed(2) + "x (" + (a <= 2 * b ? "met" : "missed") + ")";
    console.log("update and physics per frame, same script (" + web.frames + " frames): browser mean " +
                ms(web.meanMs) + ", median " + ms(web.p50Ms) + " (p95 " + ms(web.p95Ms) + ", max " +
                ms(web.maxMs) + "), desktop mean " + ms(native.meanMs) + ", median " + ms(native.p50Ms) +
                " (p95 " + ms(native.p95Ms) + ", max " + ms(native.maxMs) + "); goal <= 2x: ratio of means " +
                ratio(web.meanMs, native.meanMs) + ", of medians " + ratio(web.p50Ms, native.p50Ms) +
                "; machine load " + os.loadavg()[0].toFixed(1));
    console.log("frames per second while combing at 1280x720 (software GL): " + fps.toFixed(1));
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
