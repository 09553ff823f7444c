// The front camera in the browser: the prompt answered yes shows the camera's picture inside
// the camera character while the child frames the face, and the stream stops when the picture
// leaves the screen; answered no, the game plays on with the drawn face. A browser without a
// camera says so on the page and plays on the same way.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { ARTIFACTS, startServer, launch, openDevice, Game, components } = require("./browser.js");

let server;
test.before(async () => { server = await startServer(); });
test.after(() => server?.stop());

const view = (s) => components(s, "CameraImageView")[0][1];
const streams = (page) => page.evaluate(() => {
  const cam = globalThis.salonCamera;
  return cam && cam.stream ? cam.stream.getVideoTracks().filter((t) => t.readyState === "live").length : 0;
});

// [answer, the browser's camera, what the page tells the child (null: nothing)]. Without the
// camera interface (a page opened over plain http from another machine) there is no prompt.
for (const [answer, camera, notice] of [["grant", "grant", null], ["refuse", "refuse", null],
                                        ["no camera", "absent", /No camera could be opened/],
                                        ["no camera interface", "no-api", /no camera/i]]) {
  test("the camera prompt answered " + answer, async (t) => {
    const browser = await launch({ camera: camera === "no-api" ? "grant" : camera });
    t.after(() => browser.close());
    const { page, cdp, log } = await openDevice(browser, { width: 915, height: 412, scale: 1 });
    if (camera === "no-api")
      await page.addInitScript(() => { Object.defineProperty(navigator, "mediaDevices", { value: undefined }); });
    const game = new Game(page, cdp, path.join(ARTIFACTS, "camera-" + answer.replaceAll(" ", "-")));
    await page.goto(server.url + "?scene=Scenes_0");
    await page.evaluate(() => salonGame.started);
    if (notice) {  // the game asks for the camera as its scene starts
      await page.waitForSelector("#host-toast:not(.hidden)", { timeout: 10000 });
      assert.match(await page.textContent("#host-toast"), notice);
      assert.ok(log.some((l) => notice.test(l)), "nothing said in the console");
    }
    await game.frames(90);  // the start screen's buttons slide in
    assert.equal(await streams(page), 0, "the camera runs on the start screen");

    await game.tapButton("Left_0", false);
    if (answer === "grant") {
      const s = await game.until("the camera's picture", (st) => view(st).isPlaying === true);
      assert.equal(view(s).device, "front camera");
      await page.waitForFunction(() => globalThis.salonCamera?.stream, null, { timeout: 10000 });
      await game.frames(20);
      await game.snap("framing");
      await game.tapButton("Shutter", false);
      await game.until("play with the camera character",
                       (st) => components(st, "Mananger")[0][1].start === true);
      await game.frames(10);
      assert.equal(await streams(page), 0, "the stream runs after the picture left the screen");
    } else {
      await game.frames(60);
      const s = await game.state();
      assert.equal(view(s).isPlaying, false);
      assert.equal(await streams(page), 0);
      if (!notice) assert.ok(!log.some((l) => /no camera/i.test(l)), "a camera that is there was missed");
      await game.snap("drawn-face");
      await game.tapButton("Shutter", false);
      await game.until("play with the drawn face",
                       (st) => components(st, "Mananger")[0][1].start === true);
    }
  });
}
