// Measures the web build's budgets in headless Chromium at a phone's size and prints them:
// the compressed download, the time from the start of the page's load until the first world is
// up, and the main thread's time per frame while the built-in player plays the Tutorial (from
// the page's own frame counter). Exits 1 when a budget is missed. Run by `scripts/web bench`.
import path from "node:path";
import { serve, launch, openGame, until, repo } from "./tests/browser.mjs";

const budgets = { downloadMB: 3, firstWorldMs: 3000, frameMedianMs: 4, frameP95Ms: 8 };
const loads = Number(process.env.ACRE_BENCH_LOADS || 5);
const playSeconds = Number(process.env.ACRE_BENCH_SECONDS || 30);
const shot = process.env.ACRE_BENCH_SHOT || path.join(repo, "build-web/screenshots/purchase.png");

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serve();
const results = {};
try {
  // Each load with a fresh profile: nothing cached, a fresh save.
  const bytes = [];
  const firstWorld = [];
  const marks = [];
  for (let i = 0; i < loads; i++) {
    const { browser, close } = await launch();
    try {
      const { page: game } = await openGame(browser, server.url);
      await until(game, () => window.acre && acre.scenes.find((s) => s.name === "Tutorial"), 30, "the first world");
      firstWorld.push(await game.evaluate(() => acre.scenes.find((s) => s.name === "Tutorial").at));
      const sizes = await game.evaluate(() =>
        performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation")).map((e) => e.transferSize),
      );
      // What crossed the wire: compressed bodies and their headers.
      bytes.push(sizes.reduce((a, b) => a + b, 0));
      marks.push(await game.evaluate(() => acre.marks));
    } finally {
      await close();
    }
  }
  firstWorld.sort((a, b) => a - b);
  console.log("steps of each load (ms since it started):", marks.map((m) => JSON.stringify(m)).join(" "));
  results.downloadMB = Math.max(...bytes) / 1e6;
  results.firstWorldMs = firstWorld[firstWorld.length - 1];
  console.log(`download: ${results.downloadMB.toFixed(2)} MB compressed (budget ${budgets.downloadMB} MB)`);
  console.log(
    `first world up: median ${firstWorld[Math.floor(firstWorld.length / 2)].toFixed(0)} ms, worst ` +
      `${results.firstWorldMs.toFixed(0)} ms of ${loads} loads (budget ${budgets.firstWorldMs} ms)`,
  );

  const { browser, close } = await launch();
  try {
    const { page } = await openGame(browser, server.url, "autoplay&scene=Tutorial");
    await until(page, () => window.acre && acre.scenes.some((s) => s.name === "Tutorial"), 30, "the Tutorial");
    await sleep(2000);
    await page.evaluate(() => acre.frameTimes.splice(0));
    let pictured = false;
    const end = Date.now() + playSeconds * 1000;
    while (Date.now() < end) {
      await sleep(2000);
      if (!pictured && (await page.evaluate(() => acre.state().plots.some((p) => p.unlocked)))) {
        await page.screenshot({ path: shot });
        pictured = true;
      }
    }
    const times = (await page.evaluate(() => acre.frameTimes.splice(0))).sort((a, b) => a - b);
    results.frameMedianMs = quantile(times, 0.5);
    results.frameP95Ms = quantile(times, 0.95);
    console.log(
      `main thread per frame, built-in player in the Tutorial, ${times.length} frames in ${playSeconds} s ` +
        `(${(times.length / playSeconds).toFixed(0)} a second): median ${results.frameMedianMs.toFixed(2)} ms ` +
        `(budget ${budgets.frameMedianMs}), 95th percentile ${results.frameP95Ms.toFixed(2)} ms (budget ${budgets.frameP95Ms}), ` +
        `worst ${times[times.length - 1].toFixed(2)} ms`,
    );
    if (pictured) console.log(`a plot bought: ${shot}`);
  } finally {
    await close();
  }
} finally {
  server.close();
}
const missed = Object.keys(budgets).filter((k) => !(results[k] <= budgets[k]));
console.log(missed.length ? `missed: ${missed.join(", ")}` : "every budget met");
process.exit(missed.length ? 1 : 0);
