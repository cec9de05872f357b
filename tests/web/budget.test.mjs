// The web edition's budgets. The first download's size is asserted (a size, not a time); the time to
// the first frame of Start and the frame work of a scripted game are printed beside the native
// program's, never asserted. That the page played the scripted game through is asserted.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname } from 'node:path';
import { gzipSync } from 'node:zlib';
import { REPO, WEB_DIR, phonePage, open, nativeBinary, servedPage } from './support.mjs';

// The first-package limit of the common mini-game platforms.
const FIRST_DOWNLOAD_LIMIT = 4 * 1024 * 1024;

const served = servedPage();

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
  const bin = nativeBinary('vextor');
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

// The page's time from the navigation to its first frame of Start (when `ready` resolves, once the
// first scene is drawn), in a new visitor's context.
async function pageStartMs() {
  const context = await served.browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    await page.evaluateOnNewDocument(() => {
      const watch = setInterval(() => {
        if (!window.vextor || !window.vextor.ready) return;
        clearInterval(watch);
        window.vextor.ready.then(() => { window.readyAtMs = performance.now(); }, () => {});
      }, 2);
    });
    const url = new URL(served.server.url);
    url.searchParams.set('scene', 'Start');
    await page.goto(url.href, { waitUntil: 'load' });
    await page.waitForFunction(() => window.readyAtMs !== undefined, { timeout: 60000 });
    assert.deepEqual(page.errors, []);
    return await page.evaluate(() => window.readyAtMs);
  } finally {
    await context.close();
  }
}

// Starts of a shared machine spread widely: a few of each side, taken in turns, and their medians
// compared. The browser's first page is not counted: it starts the browser's GPU process and
// software renderer, which a player's running browser has.
const STARTS = 3;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs) => `${Math.min(...xs).toFixed(0)}–${Math.max(...xs).toFixed(0)} ms`;

test('the time to the first frame of Start, beside the desktop program\'s start-up', async () => {
  await pageStartMs();
  const web = [];
  const desktop = [];
  for (let i = 0; i < STARTS; ++i) {
    web.push(await pageStartMs());
    const ms = await desktopStartMs();
    if (ms) desktop.push(ms);
  }
  assert.ok(web.every((ms) => ms > 0));
  const webFigure = `${median(web).toFixed(0)} ms (${spread(web)})`;
  const ratio = desktop.length
    ? ` (${(median(web) / median(desktop)).toFixed(2)}× the desktop's ${median(desktop).toFixed(0)} ms (${spread(desktop)}); budget 2×)`
    : ' (no desktop build to compare with)';
  console.log(`budget: first frame of Start in the page after ${webFigure}, median of ${STARTS}${ratio}`);
});

// The native side of the frame work: bench_scripted_game of the native release build, the seconds of
// wall time per frame of the same scripted game.
function nativeFrame() {
  const bin = nativeBinary('bench_scripted_game');
  if (!bin) return null;
  const run = spawnSync(bin, ['--benchmark_format=json', '--benchmark_repetitions=3'], { encoding: 'utf8', timeout: 240000 });
  if (run.status !== 0) throw new Error(`${bin} exited ${run.status}: ${run.stderr}`);
  const runs = JSON.parse(run.stdout).benchmarks.filter((b) => b.run_type === 'iteration');
  if (runs.some((b) => b.error_occurred)) throw new Error(`${bin}: ${runs.find((b) => b.error_occurred).error_message}`);
  const best = runs.reduce((a, b) => (b.frame_time < a.frame_time ? b : a));
  return { ms: best.frame_time * 1000, frames: best.frames, cubes: best.cubes, valueSum: best.value_sum };
}

// The page compiles its WebAssembly quickly first and optimises what runs hot as it goes: the first
// runs of a fresh page time the quick code, so the figure compared is taken once a few runs have
// warmed it, as the native bench's own repetitions warm their caches.
const WARM_UP_RUNS = 4;
const TIMED_RUNS = 5;

test('the frame work of a scripted game in WebAssembly, beside the native build\'s', async () => {
  const script = readFileSync(join(REPO, 'bench', 'scripted-game.jsonl'), 'utf8');
  const context = await served.browser.createBrowserContext();
  try {
    const page = await phonePage(context);
    const bench = () => page.evaluate((s) => window.vextor.bench(s), script);
    // Two pages opened anew on the gameplay scene play the script to the same end.
    const fresh = [];
    for (let i = 0; i < 2; ++i) {
      await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
      fresh.push(await bench());
    }
    const [first] = fresh;
    assert.equal(first.ok, true, JSON.stringify(first));
    assert.equal(first.refused, 0, `the driver refused ${first.firstRefusal}`);
    assert.ok(first.frames > 1000, `frames: ${first.frames}`);
    assert.ok(first.valueSum > 2 * first.cubes, `cubes were launched and merged: ${JSON.stringify(first)}`);
    const game = (r) => [r.frames, r.cubes, r.valueSum];
    assert.deepEqual(game(fresh[1]), game(first), 'the same script plays the same game');

    for (let i = 0; i < WARM_UP_RUNS; ++i) await bench();
    const timed = [];
    for (let i = 0; i < TIMED_RUNS; ++i) timed.push(await bench());
    // Each run is a program started anew on the gameplay scene, as natively: the warm runs play the
    // very game the fresh pages played, so the figure compared is of the same game.
    for (const r of timed) {
      assert.equal(r.ok, true, JSON.stringify(r));
      assert.equal(r.refused, 0, `the driver refused ${r.firstRefusal}`);
      assert.deepEqual(game(r), game(first), 'every run in a page plays the same game');
    }
    const coldMs = first.ms / first.frames;
    const webMs = Math.min(...timed.map((r) => r.ms)) / first.frames;
    const pageFigures = `in the page ${webMs.toFixed(3)} ms a frame (${coldMs.toFixed(3)} ms in a fresh page)`;
    const played = `${first.frames} frames, ${first.cubes} cubes worth ${first.valueSum}`;
    const native = nativeFrame();
    if (!native) {
      console.log(`budget: frame work ${pageFigures}; ${played}; no native bench_scripted_game to compare with`);
    } else {
      const same = native.frames === first.frames && native.cubes === first.cubes && native.valueSum === first.valueSum;
      console.log(`budget: frame work ${pageFigures}, natively ${native.ms.toFixed(3)} ms: `
        + `${(webMs / native.ms).toFixed(2)}× (budget 1.5×); ${played}`
        + `${same ? ', the same natively' : `, natively ${native.cubes} cubes worth ${native.valueSum}`}`);
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
