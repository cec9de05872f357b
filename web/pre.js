// The page's side of the program, run before it starts: the flags from the URL, the store's folder
// in IndexedDB (read before the first scene, written back after each save), the page being hidden
// or left, and the first touch that lets the browser's audio start. index.html gives
// Module.vextorPage its ready/failed/progress hooks.

Module.vextorPage = Module.vextorPage || {};

// ?seed=7&now=2027-01-01T12:00:00&scene=Main&fps=60&host=android&drive=1 → the command line's flags.
if (!Module.arguments) {
  var args = [];
  var params = new URLSearchParams(location.search);
  ['seed', 'now', 'scene', 'fps', 'host'].forEach(function (name) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  });
  if (params.get('drive') === '1') args.push('--drive');
  if (params.get('developer') === '1') args.push('--developer');
  Module.arguments = args;
}

(function () {
  var DATA = '/data';
  // A browser without IndexedDB (some private windows) keeps the game playing from memory: a failed
  // write is said once and tried again every few seconds, not every frame.
  var RETRY_MS = 5000;
  var syncing = false, again = false, synced = '', failedAt = -Infinity, warned = false;

  // What the folder holds now: a save changes a file's time or size.
  function signature() {
    var out = [];
    try {
      FS.readdir(DATA).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var st = FS.stat(DATA + '/' + name);
        out.push(name + ':' + st.size + ':' + st.mtime.getTime());
      });
    } catch (e) {
      return '';
    }
    return out.join('|');
  }

  // Writes the folder to IndexedDB when it changed since the last write; one write at a time.
  var persistent = typeof indexedDB !== 'undefined' && indexedDB !== null;

  Module.vextorPage.syncStore = function () {
    if (!persistent) return;
    var now = signature();
    if (now === synced || performance.now() - failedAt < RETRY_MS) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        failedAt = performance.now();
        if (!warned) console.warn('store: could not be written to IndexedDB, progress lasts until the page closes: ' + err);
        warned = true;
      } else {
        synced = now;
        failedAt = -Infinity;
      }
      if (again) {
        again = false;
        Module.vextorPage.syncStore();
      }
    });
  };

  Module.preRun = [].concat(Module.preRun || []);
  // The program starts once the page holds the lock between tabs (index.html): until then the
  // code compiles and the store is read, and nothing is written.
  Module.preRun.push(function () {
    var page = Module.vextorPage;
    if (page.mayStart === false) {
      addRunDependency('vextor-lock');
      page.start = function () {
        page.start = null;
        removeRunDependency('vextor-lock');
      };
    }
  });
  Module.preRun.push(function () {
    // Every file has downloaded by now: with no status left to show, the program starts in the
    // same task as the last thing it waited for, not two timers later.
    Module.setStatus = null;
    FS.mkdir(DATA);
    if (!persistent) {
      console.warn('store: this browser has no IndexedDB, progress lasts until the page closes');
      return;
    }
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('vextor-store');
    FS.syncfs(true, function (err) {
      if (err) console.warn('store: IndexedDB could not be read, playing with a fresh store: ' + err);
      synced = signature();
      removeRunDependency('vextor-store');
    });
  });

  // Out of sight is an app sent to the background: the game saves and pauses; leaving saves too.
  function hidden(yes) {
    if (Module.calledRun && Module._vextor_page_hidden) Module._vextor_page_hidden(yes ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () { hidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { hidden(true); });
  window.addEventListener('pageshow', function (e) { if (e.persisted) hidden(false); });

  // Making the audio context takes the browser tens of milliseconds: it is made while the code
  // still compiles, and SDL's audio takes the one it finds here.
  setTimeout(function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    var sdl = Module.SDL2 = Module.SDL2 || {};
    if (!Context || sdl.audioContext) return;
    try {
      sdl.audioContext = new Context();
    } catch (e) {
      console.warn('audio: no audio context: ' + e);
    }
  }, 0);

  // Browsers start audio only from a user's gesture: the first touch, click or key resumes it.
  var gestures = ['pointerup', 'touchend', 'mouseup', 'keydown'];
  function resumeAudio() {
    var sdl = Module.SDL2;
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state !== 'suspended') gestures.forEach(function (g) { window.removeEventListener(g, resumeAudio, true); });
  }
  gestures.forEach(function (g) { window.addEventListener(g, resumeAudio, true); });
})();

// Two helpers SDL2's audio code expects of the runtime that Emscripten 3.1.6 does not bring: the
// call into the program's audio callback, and resuming the context on a gesture (the listeners
// above do that).
function dynCall(sig, ptr, args) { return getWasmTableEntry(ptr).apply(null, args || []); }
function autoResumeAudioContext() {}
