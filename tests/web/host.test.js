// The page's host: the stand-in plays a pretend rewarded video over the game (taking the
// touches meanwhile) and answers it, and a publisher's host that lacks a command never stops
// the child's play.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { ARTIFACTS, sharedBrowser, openDevice, Game, fieldsOf } = require("./browser.js");

const shared = sharedBrowser();
const inPlay = (s) => fieldsOf(s, "Mananger").start === true;

async function atTheCharacters(page, game) {
  await page.goto(shared.server.url + "?scene=Scenes_0");
  await page.evaluate(() => salonGame.started);
  await game.frames(90);  // the start screen's buttons slide in
}

test("a character behind a video starts once the stand-in's pretend video has played", async () => {
  const { context, page, cdp } = await openDevice(shared.browser, { width: 915, height: 412, scale: 1 });
  const game = new Game(page, cdp, path.join(ARTIFACTS, "host"));
  try {
    await atTheCharacters(page, game);
    const other = await game.buttonPoint("Left_1", false);
    await game.tapButton("Right_0", false);  // character 3 asks for a video first
    await page.waitForSelector("#host-video:not(.hidden)", { timeout: 5000 });
    await game.snap("pretend-video");
    assert.deepEqual((await page.evaluate(() => salonHost.calls)).filter(([c]) => c.endsWith("Video")),
                     [["TestADShowVideo", "playerNum"]]);
    await page.touchscreen.tap(other.x, other.y);  // the video takes the touch, not the game
    await game.frames(5);
    assert.equal(inPlay(await game.state()), false);
    await page.waitForSelector("#host-video.hidden", { state: "attached", timeout: 6000 });
    await game.until("the character after the video", inPlay, 5000);
  } finally {
    await context.close();
  }
});

test("a host page that lacks a command leaves play going", async () => {
  const { context, page, cdp } = await openDevice(shared.browser, { width: 915, height: 412, scale: 1 });
  const game = new Game(page, cdp, path.join(ARTIFACTS, "host-lacking"));
  try {
    // A publisher's host without the native adverts: call() answers false for them.
    await page.addInitScript(() => {
      window.salonHost = {
        calls: [],
        call(command, argument) {
          this.calls.push([command, argument]);
          if (command === "onChannelInfo") setTimeout(() => salonGame.callChannel("{}"), 0);
          return command !== "ADShowNative";
        },
      };
    });
    await atTheCharacters(page, game);
    await game.tapButton("Left_1", false);  // its advert call fails first
    await game.until("play without the advert", inPlay, 5000);
    assert.ok((await page.evaluate(() => salonHost.calls)).some(([c]) => c === "ADShowNative"));
    assert.ok(await page.isHidden("#problem"));
  } finally {
    await context.close();
  }
});
