// The device's language as the browser reports it: a Chinese browser gets the Chinese
// interface, any other language the English one, as on the desktop and the phone.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const os = require("node:os");
const { sharedBrowser, openDevice, Game, components } = require("./browser.js");

const shared = sharedBrowser();

// The splash screen's localised caption.
const caption = (s) => components(s, "TextMesh").map(([, f]) => f.text).find((t) => t === "加载" || t === "Loading");

for (const [locale, language, text] of [["zh-CN", "Chinese", "加载"], ["zh-TW", "Chinese", "加载"],
                                        ["en-US", "English", "Loading"], ["fr-FR", "English", "Loading"]]) {
  test("a browser in " + locale + " shows the " + language + " interface", async () => {
    const { context, page, cdp } = await openDevice(shared.browser,
                                                    { width: 915, height: 412, scale: 1, locale });
    const game = new Game(page, cdp, os.tmpdir());
    try {
      await page.goto(shared.server.url);
      await page.evaluate(() => salonGame.started);
      const s = await game.until("the splash's caption", (st) => caption(st) !== undefined);
      assert.equal(s.statics["LanguageManager.mLanguage"], language);
      assert.equal(caption(s), text);
    } finally {
      await context.close();
    }
  });
}
