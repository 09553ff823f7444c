// The automation contract in the browser: the page takes the desktop's QA script, trace and
// state dump, so the same outside checks run against both builds. One script runs in the page
// (?script=, in its headless form) and in the desktop executable, and both runs must agree.
// The preference store and a page that cannot load its files are checked here too.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { ARTIFACTS, sharedBrowser, openDevice, components } = require("./browser.js");

const ROOT = path.resolve(__dirname, "..", "..");
const NATIVE = process.env.SALON_NATIVE || path.join(ROOT, "build", "salon");
const SCRIPT = path.join(__dirname, "fixtures", "comb-and-photo.qa");
// The host lacks the interstitial: the photo's advert call fails, which ends that operation and
// is traced as an error, the same in both builds.
const OPTIONS = ["--headless", "--scene", "Scenes_0", "--seed", "7", "--size", "1280x720",
                 "--host-missing", "TestADInterstitial"];

const shared = sharedBrowser();

// What both runs must agree on: the calls into the host, the trace's story, and what the dumps
// say about the comb, the strands it holds and the photo pose.
function summary(trace, hostLog, combing, photo) {
  const kinds = trace.trim().split("\n").map((l) => JSON.parse(l))
    .filter((e) => ["host", "scene", "anim", "error"].includes(e.kind))
    .map((e) => [e.frame, e.kind, e.command ?? e.load ?? e.state ?? e.text]);
  const held = components(combing, "Hair").filter(([, f]) => f.combo).length;
  const tool = components(combing, "InstrumentController")[0][1].idInstrument;
  const posed = photo.objects.filter((o) => o.activeInHierarchy).map((o) => o.path).sort();
  return { kinds, hostLog: hostLog.trim().split("\n"), held, tool, frame: photo.frame, posed };
}

test("a QA script gives the same trace, host calls and dumps in the page as on the desktop", async () => {
  const { context, page } = await openDevice(shared.browser, { width: 1280, height: 720, scale: 1 });
  try {
    await page.route("**/qa/comb-and-photo.qa", (route) =>
      route.fulfill({ contentType: "text/plain", body: fs.readFileSync(SCRIPT, "utf8") }));
    const query = "?headless&scene=Scenes_0&seed=7&size=1280x720&host-missing=TestADInterstitial" +
                  "&script=qa/comb-and-photo.qa&trace=/out/trace.jsonl&host-log=/out/host.log";
    await page.goto(shared.server.url + query);
    const done = await page.evaluate(() => salonGame.finished);
    assert.deepEqual(done, { status: 0, message: "" });
    const read = (p) => page.evaluate((f) => salonGame.readFile(f), p);
    const web = summary(await read("/out/trace.jsonl"), await read("/out/host.log"),
                        JSON.parse(await read("/out/combing.json")),
                        JSON.parse(await read("/out/photo.json")));
    const png = await page.evaluate(() => Array.from(salonGame.readBytes("/out/photo.png")));
    fs.mkdirSync(path.join(ARTIFACTS, "automation"), { recursive: true });
    fs.writeFileSync(path.join(ARTIFACTS, "automation", "photo-web.png"), Buffer.from(png));

    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "salon-qa-"));
    const script = fs.readFileSync(SCRIPT, "utf8").replaceAll("/out/", dir + "/");
    fs.writeFileSync(path.join(dir, "script.qa"), script);
    execFileSync(NATIVE, [...OPTIONS, "--script", path.join(dir, "script.qa"),
                          "--trace", path.join(dir, "trace.jsonl"),
                          "--host-log", path.join(dir, "host.log")],
                 { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" } });
    const readNative = (f) => fs.readFileSync(path.join(dir, f), "utf8");
    const native = summary(readNative("trace.jsonl"), readNative("host.log"),
                           JSON.parse(readNative("combing.json")), JSON.parse(readNative("photo.json")));
    fs.copyFileSync(path.join(dir, "photo.png"), path.join(ARTIFACTS, "automation", "photo-native.png"));
    fs.rmSync(dir, { recursive: true, force: true });

    assert.ok(web.held > 0, "the comb held no strand in the page");
    assert.ok(web.kinds.some(([, kind, text]) => kind === "error" && /TestADInterstitial/.test(text)),
              "the failing host call left no error in the trace");
    assert.equal(web.tool, 4);
    assert.deepEqual(web, native);
  } finally {
    await context.close();
  }
});

test("a script run in the page's window takes its screenshots from the canvas", async () => {
  const { context, page } = await openDevice(shared.browser, { width: 915, height: 412, scale: 2 });
  try {
    await page.route("**/qa/shot.qa", (route) =>
      route.fulfill({ contentType: "text/plain", body: "frames 40\nscreenshot /out/shot.png\n" }));
    await page.goto(shared.server.url + "?scene=Scenes_0&script=qa/shot.qa");
    assert.deepEqual(await page.evaluate(() => salonGame.finished), { status: 0, message: "" });
    const png = Buffer.from(await page.evaluate(() => Array.from(salonGame.readBytes("/out/shot.png"))));
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1830, 824], "not the game's size");
    // A cleared canvas packs into a few kilobytes; the start screen's art does not.
    assert.ok(png.length > 100000, "a blank screenshot: " + png.length + " bytes");
  } finally {
    await context.close();
  }
});

test("a malformed script line stops the run with the desktop's message, shown on the page", async () => {
  const script = "frames 2\nfly away\n";
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "salon-qa-"));
  fs.writeFileSync(path.join(dir, "bad.qa"), script);
  let desktop = "";
  try {
    execFileSync(NATIVE, ["--headless", "--scene", "Scenes_0", "--script", path.join(dir, "bad.qa")],
                 { stdio: ["ignore", "ignore", "pipe"] });
  } catch (e) {
    assert.equal(e.status, 2);
    // The run's one fault line (debug log lines go to standard error too).
    desktop = e.stderr.toString().split("\n").filter((l) => l.startsWith("salon: ")).pop()
      .slice("salon: ".length);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  assert.match(desktop, /^script:2: /);

  const { context, page } = await openDevice(shared.browser, { width: 800, height: 450, scale: 1 });
  try {
    await page.route("**/qa/bad.qa", (route) => route.fulfill({ contentType: "text/plain", body: script }));
    await page.goto(shared.server.url + "?headless&scene=Scenes_0&script=qa/bad.qa");
    const done = await page.evaluate(() => salonGame.finished);
    assert.deepEqual(done, { status: 2, message: desktop });
    assert.ok(await page.isVisible("#problem"));
    assert.match(await page.textContent("#problem-text"), /script:2: /);
  } finally {
    await context.close();
  }
});

test("preferences are kept in the browser's storage across reloads until the game clears them",
     async () => {
  const { context, page } = await openDevice(shared.browser, { width: 800, height: 450, scale: 1 });
  try {
    const stored = () => page.evaluate(() => localStorage.getItem("salon.preferences"));
    await page.goto(shared.server.url + "?scene=Scenes_0");
    await page.evaluate(() => localStorage.setItem("salon.preferences", '{"sound": "off"}'));
    await page.reload();
    await page.evaluate(() => salonGame.started);
    await page.waitForFunction(() => salonGame.frame() > 5);
    assert.deepEqual(JSON.parse(await stored()), { sound: "off" }, "the game lost a stored entry");
    // R clears every preference (the developers' reset key); the clear reaches the storage.
    await page.keyboard.press("r");
    await page.waitForFunction(() => localStorage.getItem("salon.preferences") !== '{"sound": "off"}');
    assert.deepEqual(JSON.parse(await stored()), {});
    await page.reload();
    await page.evaluate(() => salonGame.started);
    await page.waitForFunction(() => salonGame.frame() > 5);
    assert.deepEqual(JSON.parse(await stored()), {});
  } finally {
    await context.close();
  }
});

// The game's data, or one page of the sprite atlas, missing on the server.
for (const [what, pattern] of [["game data", "**/game.data"], ["atlas page", "**/atlases/*/page_0.png"]]) {
  test("a page whose " + what + " cannot be loaded says so instead of a blank canvas", async () => {
    const { context, page, log } = await openDevice(shared.browser, { width: 800, height: 450, scale: 1 });
    try {
      await page.route(pattern, (route) => route.fulfill({ status: 404, body: "" }));
      await page.goto(shared.server.url);
      await page.waitForSelector("#problem:not(.hidden)", { timeout: 20000 });
      assert.match(await page.textContent("#problem-text"), /could not be loaded/);
      assert.ok(log.some((l) => l.includes("salon:")), "nothing said in the console");
    } finally {
      await context.close();
    }
  });
}
