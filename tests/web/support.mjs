// What the browser tests share: a static server for build-web/, headless Chromium at a phone's
// viewport, and the page's driver.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync, statSync, createReadStream } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join, extname, resolve, sep, delimiter, dirname } from 'node:path';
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

// Headless Chromium that reaches nothing but our server, in a profile of its own (WebGL runs on
// its software renderer without a GPU). `extra` adds flags.
export async function launch(extra = []) {
  const profile = mkdtempSync(join(tmpdir(), 'vextor-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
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

// A page on the phone viewport that records console errors and uncaught exceptions.
export async function phonePage(browser) {
  const page = await browser.newPage();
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
  await page.waitForFunction(() => window.vextor && window.vextor.ready, { timeout });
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

// The mean colour (0…1) of the square of side 2·radius+1 around a driver point of a screenshot.
export async function colourAround(page, dataUrl, x, y, radius = 3) {
  return page.evaluate(async (url, px, py, r) => {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const row = img.height - 1 - Math.round(py);
    const d = g.getImageData(Math.round(px) - r, row - r, 2 * r + 1, 2 * r + 1).data;
    const sum = [0, 0, 0];
    for (let i = 0; i < d.length; i += 4) for (let k = 0; k < 3; ++k) sum[k] += d[i + k] / 255;
    const n = d.length / 4;
    return { rgb: sum.map((s) => s / n), width: img.width, height: img.height };
  }, dataUrl, x, y, radius);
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

// The desktop program, for answers and timings to compare with: $VEXTOR_BIN, else build/vextor.
export function desktopBinary() {
  const bin = process.env.VEXTOR_BIN || join(REPO, 'build', 'vextor');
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
