// Serves the built page and drives the distribution's headless Chromium through puppeteer-core,
// at a phone's size with touch. Shared by the browser tests and the bench script.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, "../../..");
export const pageDir = process.env.ACRE_WEB_PAGE || path.join(repo, "build-web/web");
export const phone = { width: 412, height: 915, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

// The page's server on a free port of 127.0.0.1.
export async function serve() {
  const server = spawn("python3", [path.join(repo, "tools/web/serve.py"), pageDir, "--port", "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  const url = await new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = text.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (found) resolve(found[0]);
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { url, close: () => server.kill() };
}

// A browser with a fresh profile; its pages keep IndexedDB between reloads and tabs.
export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), "acre-chromium-"));
  const args = [
    "--headless=new",
    "--use-gl=angle",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root without it; nobody else needs it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, protocolTimeout: 600000 });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Runs fn(browser) in a browser of its own, closed after.
export async function inBrowser(fn) {
  const { browser, close } = await launch();
  try {
    return await fn(browser);
  } finally {
    await close();
  }
}

// Opens the game at a phone's size; `messages` gathers what the page printed.
export async function openGame(browser, url, query = "") {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  // A phone's vibrator, as a list of the lengths asked for (headless Chromium has none).
  await page.evaluateOnNewDocument(() => {
    window.vibrations = [];
    navigator.vibrate = (ms) => window.vibrations.push(ms) > 0;
  });
  const messages = [];
  page.on("console", (m) => messages.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => messages.push({ type: "pageerror", text: String(e) }));
  await page.goto(url + (query ? "?" + query : ""));
  return { page, messages };
}

// Waits until fn(arg), run in the page, is truthy (polled), or fails after `seconds`.
export async function until(page, fn, seconds, what, arg) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await page.evaluate(fn, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export const errorsOf = (messages) =>
  messages.filter((m) => m.type === "pageerror" || m.type === "error" || /^error: /.test(m.text));
