// The web edition in headless Chromium on a phone's viewport: the page as a player meets it (the
// splash, Start, a launch by touch, the colours on screen, a skin worn after the gallery, progress
// kept over a reload, the message without WebGL) and the page's driver against the desktop's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  REPO, PHONE, launch, phonePage, open, ready, drive, driveOk, waitingCube, animationFrames, untilFrame, toPage,
  pixelsIn, shareIn, shareDark, chroma, distance, hexColour, desktopBinary, desktopDrive, servedPage,
} from './support.mjs';

const served = servedPage();

// Every test starts as a new visitor: a context of its own has empty storage.
async function visitor() {
  const context = await served.browser.createBrowserContext();
  const page = await phonePage(context);
  return { context, page };
}

const SKIN_ROW = 'Canvas/Scroll/Content/Row_sushi/';

// A player who has launched before: a first game's how-to-play hand would lie over the waiting
// cube's face on a screenshot.
async function returningPlayer(page) {
  await driveOk(page, { cmd: 'prefs_set', key: 'how_to_play', type: 'int', value: 1 });
}
const MAIN = JSON.parse(readFileSync(join(REPO, 'assets', 'scenes', 'Main.json'), 'utf8'));

test('the page loads without console errors and shows the splash, then Start', async () => {
  const { context, page } = await visitor();
  try {
    await open(page, served.server.url, { drive: 1 });
    assert.equal((await driveOk(page, { cmd: 'scene' })).scene, 'Splash');
    const layout = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const loading = document.getElementById('loading');
      return {
        width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
        loadingShown: !!loading && getComputedStyle(loading).display !== 'none' && loading.getBoundingClientRect().height > 0,
      };
    });
    assert.equal(layout.cssWidth, PHONE.width, 'the canvas fills the viewport');
    assert.equal(layout.cssHeight, PHONE.height);
    assert.ok(Math.abs(layout.width - PHONE.width * PHONE.deviceScaleFactor) <= 1, `drawn at the device's pixels: ${layout.width}`);
    assert.ok(Math.abs(layout.height - PHONE.height * PHONE.deviceScaleFactor) <= 1, `${layout.height}`);
    assert.equal(layout.loadingShown, false, 'the loading bar is gone once the game is ready');

    let scene = 'Splash';
    for (let s = 0; s < 20 && scene === 'Splash'; ++s) {
      await driveOk(page, { cmd: 'advance', seconds: 0.5 });
      scene = (await driveOk(page, { cmd: 'scene' })).scene;
    }
    assert.equal(scene, 'Start', 'the splash fades to Start');
    await driveOk(page, { cmd: 'advance', seconds: 1 });
    const normal = await driveOk(page, { cmd: 'find', path: 'Canvas/NormalButton' });
    assert.equal(normal.object.active, true);
    const shot = await driveOk(page, { cmd: 'screenshot' });
    assert.match(shot.dataUrl, /^data:image\/png;base64,/);
    assert.deepEqual([shot.width, shot.height], [layout.width, layout.height]);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// The page has no worker for its sound clips: it makes them between frames, and its first scene
// must not make them on its way to the first frame (19 effects, about 45 ms, before). It logs how
// many clips its start made.
test('the page\'s first scene makes no sound clip before its first frame', async () => {
  const { context, page } = await visitor();
  try {
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await open(page, served.server.url, { scene: 'Start' });
    const start = lines.find((l) => l.includes('page: program started'));
    assert.ok(start, `the start's log line among ${lines.length}`);
    assert.match(start, /clips made on the way 0$/);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a touch dragged from the waiting cube launches it away from the spawn point', async () => {
  const { context, page } = await visitor();
  try {
    // The page plays in real time here: the touches go through the browser's own touch events.
    await open(page, served.server.url, { scene: 'Main', seed: 1 });
    const cube = await untilFrame(page, () => waitingCube(page));
    assert.ok(cube, 'a cube waits at the spawn point');
    const spawn = (await driveOk(page, { cmd: 'find', path: 'Field/CUBE_SPAWN_POINT' })).object.position;
    const s = await driveOk(page, { cmd: 'world_to_screen', x: cube.position[0], y: cube.position[1], z: cube.position[2] });
    const at = await toPage(page, s.x, s.y);
    await page.touchscreen.touchStart(at.x, at.y);
    await animationFrames(page, 3);
    await page.touchscreen.touchMove(at.x + 8, at.y);
    await animationFrames(page, 3);
    await page.touchscreen.touchEnd();
    const launched = await untilFrame(page, async () => {
      const o = (await driveOk(page, { cmd: 'find', path: cube.path })).object;
      return o.components.Cube.isShooted && o.position[2] > spawn[2] + 2 ? o : null;
    }, 300);
    assert.ok(launched, 'the cube went down the lane');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// The face of the waiting cube towards the camera, a little inside its edges, on a screenshot.
async function waitingFace(page) {
  const cube = await waitingCube(page);
  assert.ok(cube, 'a cube waits at the spawn point');
  const [x, y, z] = cube.position;
  const corner = async (dx, dy) => driveOk(page, { cmd: 'world_to_screen', x: x + dx, y: y + dy, z: z - 0.5 });
  const a = await corner(-0.4, -0.4);
  const b = await corner(0.4, 0.4);
  const shot = await driveOk(page, { cmd: 'screenshot' });
  const mesh = (await driveOk(page, { cmd: 'find', path: `${cube.path}/Mesh_0` })).object.components.MeshRenderer;
  return { cube, mesh, pixels: await pixelsIn(page, shot.dataUrl, a, b) };
}

test('a screenshot shows the waiting cube in its value\'s colour', async () => {
  const { context, page } = await visitor();
  try {
    await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    await returningPlayer(page);
    await animationFrames(page, 30);  // the store reaches IndexedDB
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    await driveOk(page, { cmd: 'frames', count: 2 });
    const { cube, mesh, pixels } = await waitingFace(page);
    assert.equal(cube.components.Cube.value, 2);
    const value2 = hexColour(MAIN.valueColors[0]);
    assert.ok(distance(chroma(mesh.color), chroma(value2)) < 0.05, `the material wears the scene's colour of 2: ${mesh.color}`);
    assert.ok(pixels.length > 400, `the face covers pixels: ${pixels.length}`);
    assert.ok(shareIn(pixels, value2) > 0.5, `the face is the colour of 2: ${shareIn(pixels, value2)}`);
    assert.ok(shareDark(pixels) < 0.02, `and nothing of it is dark: ${shareDark(pixels)}`);
  } finally {
    await context.close();
  }
});

test('a skin bought in the gallery is worn in the next game', async () => {
  const { context, page } = await visitor();
  try {
    await open(page, served.server.url, { scene: 'Skins', seed: 1, drive: 1 });
    await driveOk(page, { cmd: 'frames', count: 1 });
    const price = Number((await driveOk(page, { cmd: 'find', path: `${SKIN_ROW}Price` })).object.components.Text.text);
    await driveOk(page, { cmd: 'prefs_set', key: 'coins', type: 'int', value: price });
    await driveOk(page, { cmd: 'click', path: `${SKIN_ROW}BuyButton` });
    await returningPlayer(page);
    assert.equal((await driveOk(page, { cmd: 'prefs_get', key: 'sushi', type: 'int' })).value, 1);
    assert.equal((await driveOk(page, { cmd: 'prefs_get', key: 'coins', type: 'int' })).value, 0);

    await driveOk(page, { cmd: 'load', scene: 'Main' });
    await driveOk(page, { cmd: 'advance', seconds: 1.5 });
    // No interstitial covers the game: the page, like the desktop, simulates none unless asked.
    assert.equal((await driveOk(page, { cmd: 'find', name: 'UiCanvas_Inters' })).object.active, false);
    const { cube, mesh, pixels } = await waitingFace(page);
    assert.equal(cube.components.Cube.value, 2, 'the value the sushi skin dresses');
    assert.equal(mesh.pattern, 'sushi');
    const plain = hexColour(MAIN.valueColors[0]);
    assert.ok(shareIn(pixels, mesh.color) > 0.3, `salmon: ${shareIn(pixels, mesh.color)}`);
    assert.ok(shareDark(pixels) > 0.05, `with its nori: ${shareDark(pixels)}`);
    assert.ok(shareIn(pixels, plain) < 0.1, `and hardly any plain 2: ${shareIn(pixels, plain)}`);
  } finally {
    await context.close();
  }
});

// A launch through the driver's touches on the waiting cube, as the desktop driver documents it.
async function launchWaiting(page) {
  const cube = await waitingCube(page);
  const s = await driveOk(page, { cmd: 'world_to_screen', x: cube.position[0], y: cube.position[1], z: cube.position[2] });
  for (const phase of ['began', 'moved', 'ended']) {
    await driveOk(page, { cmd: 'touch', phase, x: s.x, y: s.y });
    await driveOk(page, { cmd: 'frames', count: 1 });
  }
  return cube;
}

test('a reload keeps the coins and the field', async () => {
  const { context, page } = await visitor();
  try {
    await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    await driveOk(page, { cmd: 'frames', count: 2 });
    await driveOk(page, { cmd: 'prefs_set', key: 'coins', type: 'int', value: 345 });
    const launched = await launchWaiting(page);
    await driveOk(page, { cmd: 'advance', seconds: 1.5 });  // it lands, the next one waits, the field is saved
    const field = (await driveOk(page, { cmd: 'find', path: launched.path })).object;
    assert.ok(field.position[2] > launched.position[2] + 5, 'the launched cube lies down the lane');
    await animationFrames(page, 30);  // a player looks before reloading

    await page.reload({ waitUntil: 'load' });
    await ready(page);
    await driveOk(page, { cmd: 'frames', count: 2 });
    assert.equal((await driveOk(page, { cmd: 'prefs_get', key: 'coins', type: 'int' })).value, 345);
    const { objects } = await driveOk(page, { cmd: 'objects', tag: 'cube' });
    const back = objects.find((o) => o.components.Cube.value === field.components.Cube.value
      && distance(o.position, field.position) < 0.5);
    assert.ok(back, `the field comes back: ${JSON.stringify(objects.map((o) => [o.components.Cube.value, o.position]))}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a value set with prefs_set survives a reload and a closed tab', async () => {
  const { context, page } = await visitor();
  try {
    await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    await driveOk(page, { cmd: 'prefs_set', key: 'coins', type: 'int', value: 4321 });
    await driveOk(page, { cmd: 'prefs_set', key: 'web_note', type: 'string', value: '金币 ok' });
    await animationFrames(page, 30);
    const expected = [
      [{ cmd: 'prefs_get', key: 'coins', type: 'int' }, { ok: true, present: true, value: 4321 }],
      [{ cmd: 'prefs_get', key: 'web_note', type: 'string' }, { ok: true, present: true, value: '金币 ok' }],
    ];
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    for (const [request, answer] of expected) assert.deepEqual(JSON.parse((await drive(page, request)).line), answer);

    await page.close();
    const again = await phonePage(context);
    await open(again, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    for (const [request, answer] of expected) assert.deepEqual(JSON.parse((await drive(again, request)).line), answer);
  } finally {
    await context.close();
  }
});

test('the page\'s driver answers as the desktop driver does', async (t) => {
  const lines = [
    '{"cmd":"prefs_get","key":"coins","type":"int"}',
    '{"cmd":"prefs_set","key":"coins","type":"int","value":250}',
    '{"cmd":"prefs_get","key":"coins","type":"int"}',
    '{"cmd":"prefs_get","key":"nothing_here","type":"string"}',
    '{"cmd":"scene","id":7}',
    '{"cmd":"frames","count":3}',
    '{"cmd":"find","path":"Field/CUBE_SPAWN_POINT"}',
    '{"cmd":"find","path":"No/Such/Object"}',
    '{"cmd":"prefs_get","key":"coins"}',
    '{"cmd":"warp"}',
    'not json',
    '[1,2]',
  ];
  const { context, page } = await visitor();
  try {
    await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    const web = [];
    for (const line of lines) web.push((await drive(page, line)).line);
    assert.equal(web[0], '{"ok":true,"present":false,"value":0}', 'the documented answer of a fresh install');
    if (!desktopBinary()) {
      t.skip('no desktop build (build/vextor or VEXTOR_BIN) to compare the other answers with');
      return;
    }
    const desktop = desktopDrive(['--scene', 'Main', '--seed', '1'], lines);
    assert.equal(desktop.length, lines.length, desktop.join('\n'));
    for (let i = 0; i < lines.length; ++i) assert.equal(web[i], desktop[i], `answer to ${lines[i]}`);
  } finally {
    await context.close();
  }
});

// A store an earlier build of the page saved with a write-ahead log: its last save (coins 612) is in
// the log alone. Made by Debian's python3 with SQLite, read back while the writer is still open so
// the log is not folded in.
function storeWithLog() {
  const made = spawnSync('/usr/bin/python3', ['-c', `
import base64, json, os, sqlite3, tempfile
f = os.path.join(tempfile.mkdtemp(), 'prefs.db')
db = sqlite3.connect(f, isolation_level=None)
db.execute('PRAGMA journal_mode=WAL')
db.execute('PRAGMA wal_autocheckpoint=0')
db.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)')
db.execute('PRAGMA wal_checkpoint(TRUNCATE)')
db.execute("INSERT INTO prefs VALUES('coins', 1, 612)")
print(json.dumps({n: base64.b64encode(open(f + s, 'rb').read()).decode() for n, s in (('db', ''), ('wal', '-wal'))}))
`], { encoding: 'utf8' });
  assert.equal(made.status, 0, made.stderr);
  return JSON.parse(made.stdout);
}

// Puts files into the page's store in IndexedDB as its file system keeps them (a database named
// after the folder, one entry per path), from a page of the same address that is not the game.
async function seedStore(page, base, files) {
  await page.goto(new URL('manifest.webmanifest', base).href);
  await page.evaluate((entries) => new Promise((done, fail) => {
    const request = indexedDB.open('/data', 21);
    request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const tx = db.transaction('FILE_DATA', 'readwrite');
      for (const [path, base64] of Object.entries(entries)) {
        const contents = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents }, path);
      }
      tx.oncomplete = () => { db.close(); done(); };
      tx.onerror = () => fail(tx.error);
    };
  }), files);
  // The browser's request for a favicon beside that address is no error of the game's.
  page.errors.length = 0;
}

test('a store saved with a write-ahead log keeps its last save', async () => {
  const { db, wal } = storeWithLog();
  const { context, page } = await visitor();
  try {
    await seedStore(page, served.server.url, { '/data/prefs.db': db, '/data/prefs.db-wal': wal });
    await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    const coins = { cmd: 'prefs_get', key: 'coins', type: 'int' };
    assert.equal((await driveOk(page, coins)).value, 612);
    await driveOk(page, { cmd: 'prefs_set', key: 'coins', type: 'int', value: 613 });
    await animationFrames(page, 30);
    await page.reload({ waitUntil: 'load' });
    await ready(page);
    assert.equal((await driveOk(page, coins)).value, 613);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

// The second tab compiles the game while it asks for the lock (so the first tab's start is not
// held up), but once refused it never starts the program nor opens the store.
test('a second tab of the game says it is open elsewhere and never starts the program', async () => {
  const { context, page } = await visitor();
  try {
    await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    await driveOk(page, { cmd: 'prefs_set', key: 'coins', type: 'int', value: 77 });
    const second = await phonePage(context);
    await second.goto(served.server.url, { waitUntil: 'load' });
    await second.waitForFunction(() => window.vextor.state === 'elsewhere', { timeout: 30000 });
    // Once the code is compiled and the store read, the program could run; it must not.
    await second.waitForFunction(() => window.Module && window.Module.asm, { timeout: 60000 });
    await animationFrames(second, 5);
    const seen = await second.evaluate(() => ({
      started: !!window.Module.calledRun,
      shown: !document.getElementById('elsewhere').hidden,
      answer: window.vextor.drive('{"cmd":"prefs_get","key":"coins","type":"int"}'),
    }));
    assert.deepEqual(seen, { started: false, shown: true, answer: '{"ok":false,"error":"the game is still loading"}' });
    await assert.rejects(second.evaluate(() => window.vextor.ready));
    assert.equal((await driveOk(page, { cmd: 'prefs_get', key: 'coins', type: 'int' })).value, 77, 'the first tab plays on');
    assert.deepEqual(page.errors, []);
    assert.deepEqual(second.errors, []);
  } finally {
    await context.close();
  }
});

// The lock between tabs is usually granted while the code still compiles; granted only after it has
// compiled and the store is read, the program starts then.
test('a game whose tab lock comes late starts once it is granted', async () => {
  const { context, page } = await visitor();
  try {
    await page.evaluateOnNewDocument(() => {
      const request = navigator.locks.request.bind(navigator.locks);
      navigator.locks.request = (name, options, callback) => request(name, options, (lock) => new Promise((granted) => {
        const late = setInterval(() => {
          if (!window.Module || !window.Module.asm) return;
          clearInterval(late);
          window.lockGrantedLate = !window.Module.calledRun;
          granted(callback(lock));
        }, 5);
      }));
    });
    await open(page, served.server.url, { scene: 'Main', seed: 1, drive: 1 });
    assert.equal(await page.evaluate(() => window.lockGrantedLate), true, 'the lock came after the code and before the program');
    assert.equal((await driveOk(page, { cmd: 'scene' })).scene, 'Main');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a page without WebGL shows its message instead of a blank page', async () => {
  const plain = await launch(['--disable-3d-apis']);
  try {
    const page = await phonePage(plain);
    await page.goto(served.server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.vextor && window.vextor.state === 'nowebgl', { timeout: 30000 });
    const seen = await page.evaluate(() => {
      const m = document.getElementById('nowebgl');
      const r = m ? m.getBoundingClientRect() : { width: 0, height: 0 };
      const style = m ? getComputedStyle(m) : {};
      return { shown: r.width > 0 && r.height > 0 && style.visibility !== 'hidden' && style.opacity !== '0', text: m ? m.innerText : '' };
    });
    assert.ok(seen.shown, 'the message is on screen');
    assert.match(seen.text, /WebGL 2/);
    await assert.rejects(page.evaluate(() => window.vextor.ready), 'ready says the game cannot start');
  } finally {
    await plain.close();
  }
});
