// What the browser tests share: a static server for build-web/, headless Chromium at a phone's
// viewport, and the page's driver.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync, statSync, createReadStream } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, extname, resolve, sep, delimiter, dirname } from 'node:path';
import { before, after } from 'node:test';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const WEB_DIR = resolve(process.env.VEXTOR_WEB_DIR || join(REPO, 'build-web'));

// A phone: 412×915 CSS pixels at a device pixel ratio of 2.625, with touch.
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml', '.css': 'text/css',
  '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
};

// Serves `root` on 127.0.0.1 at a port of the system's choosing; only files inside it.
export async function serve(root = WEB_DIR) {
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    let file = resolve(root, '.' + path);
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    createReadStream(file).pipe(res);
  });
  await new Promise((ok, fail) => server.once('error', fail).listen(0, '127.0.0.1', ok));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { url, close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(ok); }) };
}

// Chromium: $CHROME when set, else the first of Debian's names on PATH.
export function findChromium() {
  if (process.env.CHROME) return process.env.CHROME;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    for (const dir of (process.env.PATH || '').split(delimiter)) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium: install it with scripts/setup.sh web, or set CHROME to its path');
}

// Headless Chromium that reaches nothing but our server, in a profile of its own. Without a GPU
// WebGL runs on Chromium's software renderer, which it now offers only when asked (for our own page
// on the loopback, that is trusted content). `extra` adds flags.
export async function launch(extra = []) {
  const profile = mkdtempSync(join(tmpdir(), 'vextor-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--enable-unsafe-swiftshader',
    ...extra,
  ];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, defaultViewport: PHONE });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// A page on the phone viewport, in a browser or one of its contexts, that records console errors
// and uncaught exceptions.
export async function phonePage(target) {
  const page = await target.newPage();
  const browser = typeof target.browser === 'function' ? target.browser() : target;
  await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(`console: ${m.text()}`); });
  page.on('pageerror', (e) => page.errors.push(`uncaught: ${e.message}`));
  return page;
}

// Opens the game with URL parameters (the command line's flags) and waits until it is ready.
export async function open(page, base, params = {}) {
  const url = new URL(base);
  for (const [k, v] of Object.entries(params)) url.searchParams.set(k, String(v));
  await page.goto(url.href, { waitUntil: 'load' });
  await ready(page);
}

export async function ready(page, timeout = 60000) {
  // A predicate's promise would be awaited by the wait itself: ask only whether it exists.
  await page.waitForFunction(() => !!(window.vextor && window.vextor.ready), { timeout });
  await page.evaluate(() => window.vextor.ready);
}

// One driver request (an object, or a raw line) and its parsed answer, through window.vextor.drive.
export async function drive(page, request) {
  const line = typeof request === 'string' ? request : JSON.stringify(request);
  const answer = await page.evaluate((l) => window.vextor.drive(l), line);
  return { line: answer, ...JSON.parse(answer) };
}

export async function driveOk(page, request) {
  const answer = await drive(page, request);
  if (answer.ok !== true) throw new Error(`${JSON.stringify(request)} → ${answer.line}`);
  return answer;
}

// The cube waiting at the spawn point to be launched.
export async function waitingCube(page) {
  const { objects } = await driveOk(page, { cmd: 'objects', tag: 'cube' });
  return objects.find((o) => o.components.Cube.type === 'PLAYER' && !o.components.Cube.isShooted);
}

// Lets the page's own loop run `n` frames (real-time mode).
export async function animationFrames(page, n = 2) {
  await page.evaluate((count) => new Promise((done) => {
    const step = (left) => (left ? requestAnimationFrame(() => step(left - 1)) : done());
    step(count);
  }), n);
}

// Polls `probe` between animation frames until it returns something truthy, at most `frames` frames.
export async function untilFrame(page, probe, frames = 600) {
  for (let i = 0; i < frames; ++i) {
    const seen = await probe();
    if (seen) return seen;
    await animationFrames(page, 1);
  }
  return null;
}

// A driver point (drawable pixels, origin bottom-left) as a CSS point of the page, for touches.
export async function toPage(page, x, y) {
  return page.evaluate((px, py) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (px * r.width) / c.width, y: r.top + ((c.height - py) * r.height) / c.height };
  }, x, y);
}

// The pixels (0…1 RGB) of a screenshot's data URL inside the box between two driver points
// (drawable pixels, origin bottom-left), decoded by the page itself.
export async function pixelsIn(page, dataUrl, a, b) {
  return page.evaluate(async (url, x0, y0, x1, y1) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const left = Math.max(0, Math.floor(Math.min(x0, x1)));
    const right = Math.min(img.width - 1, Math.ceil(Math.max(x0, x1)));
    const top = Math.max(0, img.height - 1 - Math.ceil(Math.max(y0, y1)));
    const bottom = Math.min(img.height - 1, img.height - 1 - Math.floor(Math.min(y0, y1)));
    if (right < left || bottom < top) return [];
    const d = g.getImageData(left, top, right - left + 1, bottom - top + 1).data;
    const out = [];
    for (let i = 0; i < d.length; i += 4) out.push([d[i] / 255, d[i + 1] / 255, d[i + 2] / 255]);
    return out;
  }, dataUrl, a.x, a.y, b.x, b.y);
}

// The share of lit pixels in the hue of `colour`, and the share near black.
export function shareIn(pixels, colour) {
  if (!pixels.length) return -1;
  const hue = chroma(colour);
  return pixels.filter((c) => Math.max(...c) > 0.3 && distance(chroma(c), hue) < 0.09).length / pixels.length;
}

export function shareDark(pixels) {
  if (!pixels.length) return -1;
  return pixels.filter((c) => Math.max(...c) < 0.25).length / pixels.length;
}

// The same hue whatever the light: each channel as a share of the brightest.
export function chroma([r, g, b]) {
  const m = Math.max(r, g, b, 1e-3);
  return [r / m, g / m, b / m];
}

export function distance(a, b) {
  return Math.hypot(...a.map((v, i) => v - b[i]));
}

export function hexColour(hex) {
  const v = parseInt(hex.replace('#', ''), 16);
  return [((v >> 16) & 255) / 255, ((v >> 8) & 255) / 255, (v & 255) / 255];
}

// The desktop program, for answers to compare with: $VEXTOR_BIN, else build/vextor.
export function desktopBinary() {
  const bin = process.env.VEXTOR_BIN || join(REPO, 'build', 'vextor');
  return existsSync(bin) ? bin : null;
}

// A program of the native release build scripts/build-web.sh makes beside the page (build-web-native/),
// for timings to compare with: the page is a release build too. $VEXTOR_NATIVE_DIR for another folder.
export function nativeBinary(name) {
  const bin = join(process.env.VEXTOR_NATIVE_DIR || join(REPO, 'build-web-native'), name);
  return existsSync(bin) ? bin : null;
}

// Runs the desktop driver headless on a private data folder with the given request lines.
export function desktopDrive(args, lines) {
  const data = mkdtempSync(join(tmpdir(), 'vextor-desktop-'));
  try {
    const run = spawnSync(desktopBinary(), ['--headless', '--drive', '--data-dir', data, ...args], {
      input: lines.join('\n') + '\n', encoding: 'utf8', timeout: 60000,
    });
    if (run.status !== 0) throw new Error(`vextor exited ${run.status}: ${run.stderr}`);
    return run.stdout.split('\n').filter((l) => l.trim() !== '');
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

export function webBuilt() {
  return existsSync(join(WEB_DIR, 'index.html'));
}

// The built page served on loopback and one browser for a test file: set up before its first test,
// closed after its last. Its fields are filled once the tests run.
export function servedPage() {
  const ctx = { server: null, browser: null };
  before(async () => {
    assert.ok(webBuilt(), `no ${join(WEB_DIR, 'index.html')}: scripts/build-web.sh makes it`);
    ctx.server = await serve();
    ctx.browser = await launch();
  });
  after(async () => {
    await ctx.browser?.close();
    await ctx.server?.close();
  });
  return ctx;
}
