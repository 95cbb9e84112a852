// The web build in headless Chromium at a phone's size: touch, saving to IndexedDB, pausing when
// hidden, a second tab, and the built-in player. Run by `scripts/web test` (which builds first).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { serve, inBrowser, openGame, until, errorsOf, repo, phone } from "./browser.mjs";

const shots = process.env.ACRE_WEB_SHOTS || path.join(repo, "build-web/screenshots");
mkdirSync(shots, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let server;
before(async () => {
  server = await serve();
});
after(() => server.close());

async function inWorld(page, name = "Tutorial") {
  await until(page, (n) => window.acre && acre.scenes.some((s) => s.name === n), 30, `the ${name} world`, name);
}

const stone = (page) => page.evaluate(() => acre.state().store["1Stone"] ?? 0);
const playerAt = (page) => page.evaluate(() => acre.state().objects.find((o) => o.tag === "Player").position);

// A finger on the screen (CSS pixels), through the DevTools touch emulation the way a phone's reach SDL.
async function finger(page) {
  const cdp = await page.createCDPSession();
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
  return {
    async drag(from, to, holdMs) {
      await send("touchStart", [from]);
      for (let i = 1; i <= 5; i++)
        await send("touchMove", [{ x: from.x + ((to.x - from.x) * i) / 5, y: from.y + ((to.y - from.y) * i) / 5 }]);
      await sleep(holdMs);
      await send("touchEnd", []);
    },
    async tap(at) {
      await send("touchStart", [at]);
      await sleep(50);
      await send("touchEnd", []);
    },
  };
}

// The middle of a UI object, in CSS pixels.
async function centreOf(page, uiPath) {
  const rect = await page.evaluate((p) => acre.uiRect(p), uiPath);
  assert.ok(rect, `${uiPath} is laid out`);
  const ratio = await page.evaluate(() => devicePixelRatio);
  return { x: (rect.min[0] + rect.max[0]) / 2 / ratio, y: (rect.min[1] + rect.max[1]) / 2 / ratio };
}

// Up and to the right from the first world's start for 1.4 s reaches the first rock, which the
// character then mines by itself (as docs/examples/walk_to_first_rock.txt does headless).
async function walkToFirstRock(page) {
  const start = { x: 206, y: 730 };
  await (await finger(page)).drag(start, { x: start.x + 0.89 * 70, y: start.y - 0.45 * 70 }, 1400);
}

test("a finger on the joystick walks the character to a rock, which it mines (each swing vibrates); a reload keeps the count", async () => {
  await inBrowser(async (browser) => {
    const { page, messages } = await openGame(browser, server.url);
    await inWorld(page);
    await sleep(500);
    await page.screenshot({ path: path.join(shots, "first-world.png") });
    const before = await playerAt(page);
    await walkToFirstRock(page);
    const after = await playerAt(page);
    assert.ok(Math.hypot(after[0] - before[0], after[2] - before[2]) > 2, `walked from ${before} to ${after}`);
    await until(page, () => (acre.state().store["1Stone"] ?? 0) >= 2, 20, "two stones mined");
    await page.screenshot({ path: path.join(shots, "walk.png") });
    assert.ok((await page.evaluate(() => window.vibrations)).length > 0, "the swings reached navigator.vibrate");
    // Each save is written out within a second; the reload reads it back from IndexedDB.
    await sleep(2500);
    const mined = await stone(page);
    await page.reload();
    await inWorld(page);
    assert.equal(await stone(page), mined, "the count came back from the browser's storage");
    assert.deepEqual(errorsOf(messages), []);
  });
});

test("hiding the page pauses the game and writes the save out at once", async () => {
  await inBrowser(async (browser) => {
    const { page } = await openGame(browser, server.url);
    await inWorld(page);
    await walkToFirstRock(page);
    await until(page, () => (acre.state().store["1Stone"] ?? 0) >= 1, 20, "a stone mined");
    // Another tab in front hides this one; the count at that moment is what must be kept.
    const writes = await page.evaluate(() => acre.writeOuts);
    const other = await browser.newPage();
    await other.bringToFront();
    await until(page, () => document.visibilityState === "hidden", 5, "the page hidden");
    const atHide = await page.evaluate(() => ({ stone: acre.state().store["1Stone"], time: acre.state().time }));
    await until(page, (w) => acre.writeOuts > w, 5, "the write-out", writes);
    await sleep(500);
    const later = await page.evaluate(() => acre.state().time);
    assert.equal(later, atHide.time, "the game's time stands still while hidden");
    await other.close();
    await page.bringToFront();
    await page.reload();
    await inWorld(page);
    assert.ok((await stone(page)) >= atHide.stone, "the reload sees the count of the hidden page");
  });
});

test("a second tab on the same save says it does not save, and writes nothing over the first", async () => {
  await inBrowser(async (browser) => {
    const first = (await openGame(browser, server.url)).page;
    await inWorld(first);
    assert.equal(await first.evaluate(() => acre.readOnly), false);
    const second = (await openGame(browser, server.url)).page;
    await inWorld(second);
    assert.equal(await second.evaluate(() => acre.readOnly), true);
    const notice = await second.$eval("#notice", (n) => (n.hidden ? "" : n.textContent));
    assert.match(notice, /another tab/);
    // The second tab switches the sound off: its own copy changes, the save does not.
    await (await finger(second)).tap(await centreOf(second, "Canvas/Settings/Sound"));
    await until(second, () => acre.state().store["Settings.Sound"] === 0, 5, "the sound switched off in the second tab");
    await second.close({ runBeforeUnload: true });
    await first.bringToFront();
    await first.reload();
    await inWorld(first);
    assert.notEqual(await first.evaluate(() => acre.state().store["Settings.Sound"]), 0);
  });
});

test("a tap on Play in GamePlay starts a level, and the first touch takes the page fullscreen", async () => {
  await inBrowser(async (browser) => {
    const { page, messages } = await openGame(browser, server.url, "scene=GamePlay");
    await inWorld(page, "GamePlay");
    await sleep(500);
    await page.screenshot({ path: path.join(shots, "gameplay-start.png") });
    const active = (p) => page.evaluate((q) => acre.state().objects.some((o) => o.path === q), p);
    assert.equal(await active("Canvas/GamePlay"), false);
    await (await finger(page)).tap(await centreOf(page, "Canvas/MainMenu/PlayButton"));
    await until(page, () => acre.state().objects.some((o) => o.path === "Canvas/GamePlay"), 5, "the level");
    assert.equal(await active("Canvas/MainMenu"), false);
    assert.equal(await page.evaluate(() => document.fullscreenElement === document.documentElement), true);
    await sleep(500);
    await page.screenshot({ path: path.join(shots, "gameplay.png") });
    assert.deepEqual(errorsOf(messages), []);
  });
});

test("a notch's safe-area insets and a turn to landscape reach the game's layout", async () => {
  await inBrowser(async (browser) => {
    // CSS pixels, as env(safe-area-inset-*) gives them: 60 at the bottom keeps the HUD off it.
    const { page, messages } = await openGame(browser, server.url, "insets=0,0,60,0");
    await inWorld(page);
    const sound = () => page.evaluate(() => acre.uiRect("Canvas/Settings/Sound"));
    assert.ok((await sound()).max[1] <= (915 - 60) * 2, `portrait: ${JSON.stringify(await sound())}`);
    await page.setViewport({ ...phone, width: 915, height: 412 });
    await until(page, () => acre.uiRect("Canvas/Settings/Sound").max[0] > 412 * 2, 5, "the landscape layout");
    assert.ok((await sound()).max[1] <= (412 - 60) * 2, `landscape: ${JSON.stringify(await sound())}`);
    await sleep(300);
    await page.screenshot({ path: path.join(shots, "landscape.png") });
    assert.deepEqual(errorsOf(messages), []);
  });
});

test("the built-in player plays three simulated minutes in the page without an error", async () => {
  await inBrowser(async (browser) => {
    const { page, messages } = await openGame(browser, server.url, "headless&autoplay&scene=Tutorial&seconds=180");
    const code = await until(page, () => acre.exitCode !== null && { code: acre.exitCode }, 300, "the end of the run");
    assert.equal(code.code, 0);
    const state = await page.evaluate(() => acre.state());
    assert.ok(state.time >= 179, `played ${state.time} s`);
    assert.ok((state.store["1Stone"] ?? 0) + (state.store["1Wood"] ?? 0) > 0, "it gathered");
    assert.deepEqual(errorsOf(messages), []);
  });
});
