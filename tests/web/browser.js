// What the browser tests share: the local server for build-web/game/site, Debian's Chromium
// driven through playwright-core (never a downloaded browser), touches sent as a touch screen
// sends them, waits counted in the game's own frames, and reads of the state dump.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const ROOT = path.resolve(__dirname, "..", "..");
const SITE = process.env.SALON_WEB_SITE || path.join(ROOT, "build-web", "game", "site");
const CHROMIUM = process.env.SALON_CHROMIUM || "/usr/bin/chromium";
const ARTIFACTS = process.env.SALON_WEB_ARTIFACTS || path.join(ROOT, "build-web", "test-artifacts");

// Starts web/serve.py on a free port; resolves to { url, stop() }.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(ROOT, "web", "serve.py"), SITE],
                         { env: { ...process.env, SALON_SERVE_QUIET: "1" },
                           stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error("serve.py ended with " + code + ": " + out)));
  });
}

// Software GL (no GPU on the test machines) and a fake camera. With `camera: "refuse"` the
// browser turns down the camera prompt, with "absent" it has no camera at all; otherwise it
// accepts the prompt.
async function launch({ camera = "grant" } = {}) {
  const args = ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (camera !== "absent") args.push("--use-fake-device-for-media-stream");
  args.push(camera === "refuse" ? "--deny-permission-prompts" : "--use-fake-ui-for-media-stream");
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args });
}

// A phone or tablet page: touch, the device's pixel ratio (and `locale`, its language, when
// given), console lines kept for the report.
async function openDevice(browser, device) {
  const context = await browser.newContext({
    viewport: { width: device.width, height: device.height },
    deviceScaleFactor: device.scale,
    hasTouch: true,
    isMobile: true,
    ...(device.locale ? { locale: device.locale } : {}),
  });
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.type() + ": " + m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp, log };
}

// The server and a browser for the tests of one file: started before the first, ended after
// the last. Read `.server` and `.browser` inside the tests.
function sharedBrowser(options) {
  const test = require("node:test");
  const shared = { server: null, browser: null };
  test.before(async () => {
    shared.server = await startServer();
    shared.browser = await launch(options);
  });
  test.after(async () => {
    await shared.browser?.close();
    shared.server?.stop();
  });
  return shared;
}

// The game on a page: touches in page pixels, frames, the dump.
class Game {
  constructor(page, cdp, artifactDir) {
    this.page = page;
    this.cdp = cdp;
    this.dir = artifactDir;
    this.shot = 0;
    fs.mkdirSync(artifactDir, { recursive: true });
  }

  frame() { return this.page.evaluate(() => salonGame.frame()); }

  // Waits until the game has run `n` more frames.
  async frames(n) {
    const until = (await this.frame()) + n;
    await this.page.waitForFunction((f) => salonGame.frame() >= f, until, { polling: 10 });
  }

  state() { return this.page.evaluate(() => salonGame.state()); }

  // Waits until `test(state)` holds (checked every few frames), failing after `ms`.
  async until(what, test, ms = 20000) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
      last = await this.state();
      if (test(last)) return last;
      if (Date.now() > end) throw new Error("timed out waiting for " + what);
      await this.frames(2);
    }
  }

  async buttonPoint(name, sprite) {
    const p = await this.page.evaluate(([n, s]) => salonGame.buttonPoint(n, s), [name, sprite]);
    if (!p) throw new Error("no button " + name + " on screen");
    return p;
  }
  async worldPoint(x, y) { return this.page.evaluate(([a, b]) => salonGame.worldPoint(a, b), [x, y]); }

  async touch(type, point) {
    await this.cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [{ x: point.x, y: point.y, id: 1 }],
    });
  }

  // A finger tap: down for two frames, then up.
  async tap(point) {
    await this.touch("touchStart", point);
    await this.frames(2);
    await this.touch("touchEnd", point);
    await this.frames(2);
  }
  async tapButton(name, sprite) { await this.tap(await this.buttonPoint(name, sprite)); }

  // A finger put down at `from`, moved to `to` in `steps` steps a frame apart; `during` runs
  // while the finger is still down at the end. The finger then lifts.
  async stroke(from, to, steps, during) {
    await this.touch("touchStart", from);
    await this.frames(1);
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch("touchMove", { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
      await this.frames(1);
    }
    const seen = during ? await during() : undefined;
    await this.touch("touchEnd", to);
    await this.frames(2);
    return seen;
  }

  // A screenshot of the page, numbered in the order of the steps.
  async snap(name) {
    this.shot += 1;
    const file = path.join(this.dir, String(this.shot).padStart(2, "0") + "-" + name + ".png");
    await this.page.screenshot({ path: file });
    return file;
  }
}

// ---- reading the state dump
function objects(state, test) { return state.objects.filter(test); }
function named(state, name) { return state.objects.filter((o) => o.name === name); }
function component(object, type) { return object.components.find((c) => c.type === type); }
// Every [object, fields] of the components of `type` in the dump.
function components(state, type) {
  const out = [];
  for (const o of state.objects)
    for (const c of o.components) if (c.type === type) out.push([o, c.fields]);
  return out;
}
function fieldsOf(state, type) {
  const all = components(state, type);
  if (all.length === 0) throw new Error("no " + type + " in the dump");
  return all[0][1];
}

module.exports = {
  ARTIFACTS, SITE, startServer, launch, sharedBrowser, openDevice, Game, objects, named, component,
  components, fieldsOf,
};
