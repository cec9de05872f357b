// The web edition's budgets. The first download's size is asserted (a size, not a time); the time to
// the first frame of Start is printed beside the desktop program's start-up, never asserted.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname } from 'node:path';
import { gzipSync } from 'node:zlib';
import { WEB_DIR, serve, launch, phonePage, desktopBinary, webBuilt } from './support.mjs';

// The first-package limit of the common mini-game platforms.
const FIRST_DOWNLOAD_LIMIT = 4 * 1024 * 1024;

let server;
let browser;

before(async () => {
  assert.ok(webBuilt(), `no ${join(WEB_DIR, 'index.html')}: scripts/build-web.sh makes it`);
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

test('the first download is at most 4 MiB gzip-compressed', () => {
  const files = readdirSync(WEB_DIR).filter((f) => ['.js', '.wasm', '.data'].includes(extname(f)) && f !== 'sw.js');
  assert.ok(files.some((f) => f.endsWith('.wasm')), `a .wasm among ${files}`);
  let total = 0;
  const parts = [];
  for (const f of files) {
    const size = gzipSync(readFileSync(join(WEB_DIR, f)), { level: 9 }).length;
    total += size;
    parts.push(`${f} ${kib(size)}`);
  }
  console.log(`budget: first download ${kib(total)} gzip-compressed of ${kib(FIRST_DOWNLOAD_LIMIT)} (${parts.join(', ')})`);
  assert.ok(total <= FIRST_DOWNLOAD_LIMIT, `${total} bytes`);
});

// From the process's start to the answer of its first frame of Start, in a window when there is a
// display (as a player starts it), else headless.
function desktopStartMs() {
  const bin = desktopBinary();
  if (!bin) return null;
  const data = mkdtempSync(join(tmpdir(), 'vextor-start-'));
  const args = ['--drive', '--scene', 'Start', '--data-dir', data];
  if (!process.env.DISPLAY) args.unshift('--headless');
  return new Promise((done) => {
    const started = process.hrtime.bigint();
    const child = spawn(bin, args, { stdio: ['pipe', 'pipe', 'ignore'] });
    let out = '';
    let ms = null;
    child.stdout.on('data', (d) => {
      out += d;
      if (ms === null && out.includes('\n')) {
        ms = Number(process.hrtime.bigint() - started) / 1e6;
        child.stdin.end('{"cmd":"quit"}\n');
      }
    });
    child.on('close', () => {
      rmSync(data, { recursive: true, force: true });
      done(ms);
    });
    child.stdin.write('{"cmd":"frames","count":1}\n');
  });
}

test('the time to the first frame of Start, beside the desktop program\'s start-up', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    // Noted the moment `ready` resolves (once the first scene is drawn), on the page's clock that
    // starts at the navigation.
    await page.evaluateOnNewDocument(() => {
      const watch = setInterval(() => {
        if (!window.vextor || !window.vextor.ready) return;
        clearInterval(watch);
        window.vextor.ready.then(() => { window.readyAtMs = performance.now(); }, () => {});
      }, 2);
    });
    const url = new URL(server.url);
    url.searchParams.set('scene', 'Start');
    await page.goto(url.href, { waitUntil: 'load' });
    await page.waitForFunction(() => window.readyAtMs !== undefined, { timeout: 60000 });
    const webMs = await page.evaluate(() => window.readyAtMs);
    const desktopMs = await desktopStartMs();
    const ratio = desktopMs ? ` (${(webMs / desktopMs).toFixed(2)}× the desktop's ${desktopMs.toFixed(0)} ms; budget 2×)` : ' (no desktop build to compare with)';
    console.log(`budget: first frame of Start in the page after ${webMs.toFixed(0)} ms${ratio}`);
    assert.ok(webMs > 0);
  } finally {
    await context.close();
  }
});
