// A child's round of play in the web game, in a real Chromium with touch, on a landscape phone
// and on a tablet: splash to menu, a character, a comb stroke and a scissors cut, a page swipe,
// a decoration dragged on, the photo and Home. Every step is checked through the state dump and
// leaves a screenshot under build-web/test-artifacts/<device>/.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const { ARTIFACTS, sharedBrowser, openDevice, Game, named, components, fieldsOf } =
  require("./browser.js");

const DEVICES = [
  { name: "phone-915x412", width: 915, height: 412, scale: 2 },
  { name: "tablet-1024x768", width: 1024, height: 768, scale: 2 },
];

const shared = sharedBrowser();

const hairLengths = (s) => components(s, "Hair").map(([, f]) => f.leng);
const combed = (s) => components(s, "Hair").filter(([, f]) => f.combo).length;
const sum = (xs) => xs.reduce((a, b) => a + b, 0);

for (const device of DEVICES) {
  test("a round of play by touch on " + device.name, async (t) => {
    const { context, page, cdp, log } = await openDevice(shared.browser, device);
    const game = new Game(page, cdp, path.join(ARTIFACTS, device.name));
    t.after(async () => {
      if (t.passed === false) console.log(log.slice(-40).join("\n"));
      await context.close();
    });

    await page.goto(shared.server.url);
    await page.evaluate(() => salonGame.started);
    let s = await game.until("the splash", (st) => st.scenes.includes("Splash"));
    // The canvas has the device's pixels, not the page's.
    assert.deepEqual(s.screen[0], device.width * device.scale);
    await game.snap("splash");

    await game.until("the menu", (st) => st.scenes.includes("Menu"), 15000);
    await game.frames(5);
    await game.snap("menu");

    await game.tapButton("PlayButton", false);
    s = await game.until("the game scene", (st) => st.scenes.includes("Scenes_0"));
    await game.frames(30);
    await game.snap("start-screen");

    await game.tapButton("Left_1", false);
    s = await game.until("play", (st) => fieldsOf(st, "Mananger").start === true);
    await game.frames(40);  // the side buttons slide in
    await game.snap("character");

    // Comb: the strands the stroke meets are held while the finger is down, let go after.
    await game.tapButton("Comb", true);
    await game.until("the comb", (st) => fieldsOf(st, "InstrumentController").idInstrument === 4);
    const held = await game.stroke(await game.worldPoint(-1.5, 2.2), await game.worldPoint(1.5, 2.2),
                                   20, async () => { await game.snap("comb-stroke"); return combed(await game.state()); });
    assert.ok(held > 0, "the comb held no strand");
    s = await game.state();
    assert.equal(combed(s), 0, "strands stay held after the finger lifted");

    // Scissors: a cut across the hair shortens strands.
    const before = sum(hairLengths(s));
    await game.tapButton("Scisors", true);
    await game.until("the scissors", (st) => fieldsOf(st, "InstrumentController").idInstrument === 5);
    await game.stroke(await game.worldPoint(-2.2, 0.6), await game.worldPoint(2.2, 0.6), 24);
    await game.frames(10);
    s = await game.state();
    assert.ok(sum(hairLengths(s)) < before, "the cut shortened no strand");
    await game.snap("scissors-cut");

    // A swipe along the shelf turns the page.
    const page0 = fieldsOf(s, "CameraScroll").index;
    await game.stroke(await game.worldPoint(4, -3.6), await game.worldPoint(-4, -3.6), 8);
    s = await game.until("the next page", (st) => fieldsOf(st, "CameraScroll").index === page0 + 1);
    await game.frames(30);
    await game.snap("page-swipe");

    // On to the first decoration page with the arrow, then a decoration onto the character:
    // dropped on its target (its slot's point plus the item's drop offset), it moves to the
    // character's attach point.
    while (fieldsOf(s, "CameraScroll").index < 4) {
      const index = fieldsOf(s, "CameraScroll").index;
      await game.tapButton("TipRight", true);
      s = await game.until("page " + (index + 1), (st) => fieldsOf(st, "CameraScroll").index === index + 1);
    }
    await game.frames(40);
    s = await game.state();
    const byId = new Map(s.objects.map((o) => [o.id, o]));
    const onScreen = components(s, "Decor").filter(([o, f]) =>
      o.activeInHierarchy && o.path.startsWith(byId.get(f._startPoint.ref).path + "/"));
    assert.ok(onScreen.length > 0, "no decoration on the shelf page");
    const [item, fields] = onScreen.sort((a, b) => Math.abs(a[0].position[0]) - Math.abs(b[0].position[0]))[0];
    const wornUnder = byId.get(fields._point.ref).path + "/";
    const from = await game.worldPoint(item.position[0], item.position[1]);
    const to = await game.worldPoint(item.position[0] + fields._chakPoint[0],
                                     item.position[1] + fields._chakPoint[1]);
    await game.stroke(from, to, 12);
    s = await game.until("the decoration on the character", (st) =>
      st.objects.some((o) => o.id === item.id && o.path.startsWith(wornUnder)));
    await game.frames(20);
    await game.snap("decoration");

    // The photo: the host hears of it in the placements' order.
    const callsBefore = await page.evaluate(() => salonHost.calls.length);
    await game.tapButton("Photo", false);
    await game.frames(60);
    const calls = (await page.evaluate(() => salonHost.calls)).slice(callsBefore);
    assert.deepEqual(calls.slice(0, 3),
                     [["TestADShowNative", "103"], ["ADShowNative", "101"], ["TestADInterstitial", ""]]);
    await game.snap("photo");

    // Home: the chair goes, the start screen is back.
    await game.tapButton("Back", false);
    const chairOf = (st) => st.objects.find((o) => o.id === fieldsOf(st, "Mananger")._stul.ref);
    s = await game.until("the start screen", (st) => chairOf(st).activeSelf === false);
    await game.frames(40);
    await game.snap("home");
    assert.equal(log.filter((l) => l.startsWith("pageerror")).length, 0, log.join("\n"));
  });
}
