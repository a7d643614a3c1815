// Runs before the game's main(), in the page and under node alike.

Module.preRun = Module.preRun || [];

// One tab at a time: each tab works on its own copy of the store and copies it back whole, so two
// tabs would overwrite each other's saves, or mix the files of two copies. A second tab waits,
// saying why, and reads the progress back only once the first one is closed, so it starts from
// everything the first one saved.
function korvalenWhenOnlyTab(start) {
  if (typeof navigator === 'undefined' || !navigator.locks) { start(); return; }
  var notice = null;
  var waiting = setTimeout(function () {
    notice = document.createElement('div');
    notice.id = 'another-tab';
    notice.textContent = 'Korvalen is open in another tab. Close it to play here.';
    notice.style.cssText = 'position:fixed;inset:0;display:flex;align-items:center;justify-content:center;' +
      'background:#0b3d1e;color:#f4f1e4;font:600 20px system-ui,sans-serif;text-align:center;z-index:2';
    document.body.appendChild(notice);
  }, 300);
  navigator.locks.request('korvalen-store', function () {
    clearTimeout(waiting);
    if (notice) notice.remove();
    start();
    return new Promise(function () {});  // held for the life of the page
  });
}

// The game's command line, for tools driving the page: ?arg=--overs&arg=1 runs `korvalen --overs 1`.
if (typeof location !== 'undefined' && typeof window !== 'undefined') {
  var korvalenArgs = new URLSearchParams(location.search).getAll('arg');
  if (korvalenArgs.length) Module.arguments = korvalenArgs;
}

Module.preRun.push(function () {
  // Where the game finds its packed assets and keeps its progress (engine/store, under
  // $XDG_DATA_HOME/korvalen).
  ENV.KORVALEN_ASSETS = '/assets';
  ENV.XDG_DATA_HOME = '/data';
  // A tool driving the page (the browser test) asks where the controls are on screen: with
  // ?controls=PATH the game keeps that file in its own file system (FS.readFile reads it).
  if (typeof location !== 'undefined') {
    var controls = new URLSearchParams(location.search).get('controls');
    if (controls) ENV.KORVALEN_CONTROLS_FILE = controls;
  }
  FS.mkdir('/data');
  if (typeof indexedDB === 'undefined') return;  // node: the files stay in memory
  // The saved progress is read back from IndexedDB before main() opens the store.
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('korvalen-store');
  korvalenWhenOnlyTab(function () {
    FS.syncfs(true, function (err) {
      if (err) console.warn('korvalen: saved progress could not be read back (' + err + '); starting fresh');
      removeRunDependency('korvalen-store');
    });
  });
});

if (typeof document !== 'undefined') {
  // Animation frames stop for a hidden page and a closing one runs none at all, so progress is
  // saved from here rather than from the next frame. A save already waiting on IndexedDB (its
  // call stack suspended) is left to finish.
  var korvalenPageHidden = function () {
    if (!runtimeInitialized || ABORT) return;
    if (typeof Asyncify !== 'undefined' && Asyncify.currData) return;
    Module.ccall('korvalen_page_hidden', null, [], [], { async: true });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') korvalenPageHidden();
  });
  window.addEventListener('pagehide', korvalenPageHidden);
}

// Node 18 and later have fetch, which this loader then tries on a plain file path: under node
// the program's bytes are read from the file instead. (The packed assets are read from the
// current folder: run it from build/web/app.)
if (typeof process === 'object' && process.versions && process.versions.node && typeof window === 'undefined') {
  Module.wasmBinary = require('fs').readFileSync(require('path').join(__dirname, 'korvalen.wasm'));
  // Files named on the command line (a match to replay) are copied into the program's own file
  // system at the same path, so `node korvalen.js replay match.json` reads what the native one does.
  Module.preRun.push(function () {
    var fs = require('fs'), path = require('path');
    (Module.arguments || process.argv.slice(2)).forEach(function (arg) {
      var host = path.resolve(arg);
      try { if (!fs.statSync(host).isFile()) return; } catch (e) { return; }
      FS.mkdirTree(path.dirname(host));
      FS.writeFile(host, fs.readFileSync(host));
    });
    FS.mkdirTree(process.cwd());
    FS.chdir(process.cwd());
  });
}
