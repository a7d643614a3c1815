// The page's own answers to two calls the C side makes, in place of the runtime's defaults
// (linked with --js-library after the runtime's libraries, so these win).

mergeInto(LibraryManager.library, {
  // A file sync (SQLite syncs the store's log at every commit). The runtime's own either does
  // nothing (the files then live only in memory until something copies them) or, built with
  // Asyncify, suspends the whole program until IndexedDB has them. Here the store's changed files
  // are handed to IndexedDB in one transaction at once (web/store-sync.js) and the program goes
  // on: the browser keeps writing after the call returns, even when the page is closing, and a
  // write it refuses is said on the console and made again at the next sync.
  fd_sync__deps: ['$FS', '$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      if (typeof korvalenStore !== 'undefined' && korvalenStore) korvalenStore.sync(stream.path);
      return 0;
    } catch (e) {
      if (typeof FS === 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },

  // The pixels per CSS pixel the window is drawn at: the screen's own, capped by the graphics
  // quality (korvalenPixelRatio, web/pre.js). The window asks at its creation and at every resize.
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var screen = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    if (typeof korvalenPixelRatio === 'undefined') return screen;
    var canvas = Module['canvas'];
    return korvalenPixelRatio.ratio(screen, (canvas && canvas.clientHeight) || (typeof innerHeight == 'number' ? innerHeight : 0));
  },
});
