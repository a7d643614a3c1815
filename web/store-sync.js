// Keeps the store's folder (its files in the program's in-memory file system) copied in IndexedDB
// without ever making the game wait: at each file sync (SQLite syncs at every commit) the files
// changed since the last copy go to IndexedDB in one transaction, issued before the sync returns.
// IndexedDB runs transactions in the order they were made, so the copy there only ever moves
// forward, and one made while the page is being hidden or closed is still carried out. A copy the
// browser refuses (storage full, private mode) is said once per failure on the error line and
// its files are copied again at the next sync, so nothing is dropped while the page stays open.
//
// The entries are the ones the runtime's IndexedDB file system reads back when the page opens
// (key: the file's path; value: { timestamp, mode, contents }).
//
//   fs:    the program's file system (readdir, stat, isDir, isFile, readFile)
//   db:    the open IndexedDB database; store: its object store's name
//   root:  the folder kept (its files were just read back from IndexedDB, so both sides agree)
//   report(text): the error line
function korvalenStoreSync(fs, db, store, root, report) {
  // Path -> modification time (ms) of the copy in IndexedDB, as of the last transaction made.
  var copied = {};

  function walk() {
    var found = {};
    var queue = [root];
    while (queue.length) {
      var dir = queue.pop();
      fs.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = fs.stat(path);
        found[path] = stat;
        if (fs.isDir(stat.mode)) queue.push(path);
      });
    }
    return found;
  }

  var local = walk();
  Object.keys(local).forEach(function (path) { copied[path] = local[path].mtime.getTime(); });

  // `synced`: the file the program just synced. It is copied even when its time did not change
  // (two commits within one millisecond leave the same time on it).
  function sync(synced) {
    if (synced !== undefined && synced.indexOf(root + '/') !== 0) return;
    var now = walk();
    var put = Object.keys(now).filter(function (path) {
      return path === synced || copied[path] !== now[path].mtime.getTime();
    }).sort();  // folders before what they hold
    var gone = Object.keys(copied).filter(function (path) { return !(path in now); }).sort().reverse();
    if (!put.length && !gone.length) return;
    var made = {};
    try {
      var tx = db.transaction([store], 'readwrite');
      var files = tx.objectStore(store);
      put.forEach(function (path) {
        var stat = now[path];
        var entry = { timestamp: stat.mtime, mode: stat.mode };
        if (fs.isFile(stat.mode)) entry.contents = fs.readFile(path);
        else if (!fs.isDir(stat.mode)) return;
        files.put(entry, path);
        made[path] = stat.mtime.getTime();
      });
      gone.forEach(function (path) { files.delete(path); });
      Object.keys(made).forEach(function (path) { copied[path] = made[path]; });
      gone.forEach(function (path) { delete copied[path]; });
      tx.onabort = function () {
        report('korvalen: progress could not be saved in the browser (' + (tx.error || 'the write was refused') +
          '); it is kept while this page stays open and saved again at the next save');
        // Copied again next time: the written files as changed, the removed ones as still there.
        Object.keys(made).forEach(function (path) { if (copied[path] === made[path]) copied[path] = -1; });
        gone.forEach(function (path) { if (!(path in copied)) copied[path] = -1; });
      };
      // Sent now rather than when this task ends: a closing page may not see its end.
      if (tx.commit) tx.commit();
    } catch (e) {
      report('korvalen: progress could not be saved in the browser (' + e + '); it is kept while this page stays ' +
        'open and saved again at the next save');
    }
  }

  return { sync: sync };
}
