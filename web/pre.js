// Runs before the game's main(), in the page and under node alike.

Module.preRun = Module.preRun || [];

// The store's copy in IndexedDB (web/store-sync.js), once the saved progress was read back; the
// file syncs (web/library.js) go to it.
var korvalenStore = null;

// The drawing's density: the screen's pixel ratio, capped by the graphics quality so that the
// whole drawing, interface included, is at most `maxHeight` pixels high (0: no cap); the browser
// scales the canvas up to the screen. The game sets the cap (engine/platform/BrowserLoop), and
// the window, told of a resize, asks again (web/library.js).
var korvalenPixelRatio = {
  maxHeight: 0,
  ratio: function (screen, cssHeight) {
    if (!this.maxHeight || !(cssHeight > 0) || cssHeight * screen <= this.maxHeight) return screen;
    // A hair over, so that the window's rounding down still gives maxHeight rows.
    return Math.max(1, (this.maxHeight + 0.25) / cssHeight);
  },
  setMaxHeight: function (height) {
    if (height === this.maxHeight) return;
    this.maxHeight = height;
    if (typeof window !== 'undefined' && typeof Event === 'function') window.dispatchEvent(new Event('resize'));
  },
};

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

// Asset packs (engine/core/AssetPacks): parts of the assets built apart from korvalen.data
// (scripts/build-web.sh, web/pack.mjs) and fetched only when the game first asks for one, in the
// background. NAME.pack holds a little-endian 32-bit length, that many bytes of JSON
// ({ files: [[path, size], ...]}), then the files' bytes one after the other. Under node it is read
// from the current folder at once, as the packed assets are.
var korvalenPacks = {
  state: {},  // name -> 'loading', 'ready' or 'failed' (tools driving the page read it)
  unpack: function (bytes) {
    var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    var length = view.getUint32(0, true);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var at = 4 + length;
    index.files.forEach(function (file) {
      var path = file[0], size = file[1];
      if (at + size > bytes.length) throw new Error('the pack ends inside ' + path);
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(at, at + size));
      at += size;
    });
  },
  load: function (name) {
    var packs = this;
    packs.state[name] = 'loading';
    var done = function (reason) {
      packs.state[name] = reason ? 'failed' : 'ready';
      Module.ccall('korvalen_asset_pack_arrived', null, ['string', 'number', 'string'], [name, reason ? 0 : 1, reason || '']);
    };
    var unpacked = function (bytes) {
      try { packs.unpack(bytes); } catch (e) { return name + '.pack is damaged: ' + (e.message || e); }
      return '';
    };
    if (typeof window === 'undefined' && typeof process === 'object') {
      var bytes;
      try { bytes = new Uint8Array(require('fs').readFileSync(name + '.pack')); } catch (e) { done(String(e.message || e)); return; }
      done(unpacked(bytes));
      return;
    }
    fetch(name + '.pack').then(function (response) {
      if (!response.ok) throw new Error(name + '.pack: HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (buffer) { done(unpacked(new Uint8Array(buffer))); },
      function (e) { done('download failed: ' + (e.message || e)); });
  },
};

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
      var db = IDBFS.dbs['/data'];
      if (err || !db) {
        console.warn('korvalen: saved progress could not be read back (' + (err || 'no database') + '); starting fresh,' +
          ' and progress is kept only while this page stays open');
      } else {
        // From here on every save is copied to IndexedDB as it is made (web/store-sync.js).
        korvalenStore = korvalenStoreSync(FS, db, IDBFS.DB_STORE_NAME, '/data', function (text) { err(text); });
      }
      removeRunDependency('korvalen-store');
    });
  });
});

if (typeof document !== 'undefined') {
  // Animation frames stop for a hidden page and a closing one runs none at all, so progress is
  // saved from here rather than from the next frame: the save's copy to IndexedDB is made before
  // the call returns, and the browser finishes it even for a page that is closing.
  var korvalenPageHidden = function () {
    if (!runtimeInitialized || ABORT) return;
    Module.ccall('korvalen_page_hidden', null, [], []);
    // Whatever a refused copy left behind goes too, even when that save changed nothing.
    if (korvalenStore) korvalenStore.sync();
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
