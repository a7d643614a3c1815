// The page's copy of the store in IndexedDB (web/store-sync.js), on a small in-memory file system
// and database standing in for the program's and the browser's: what each sync hands over.
//   node --test tests/web/store-sync.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const source = readFileSync(resolve(dirname(fileURLToPath(import.meta.url)), '../../web/store-sync.js'), 'utf8');
const korvalenStoreSync = vm.runInNewContext(`${source}; korvalenStoreSync`, {});

const DIR = 0o40000, FILE = 0o100000;

// Files by path under one clock the test moves by hand: { path: { mode, mtime, bytes } }.
function memoryFs(clock) {
  const nodes = { '/data': { mode: DIR, mtime: clock.now } };
  const children = (dir) => Object.keys(nodes).filter((p) => p !== dir && p.startsWith(dir + '/') && !p.slice(dir.length + 1).includes('/'));
  return {
    nodes,
    write(path, text) { nodes[path] = { mode: FILE, mtime: clock.now, bytes: new TextEncoder().encode(text) }; },
    remove(path) { delete nodes[path]; },
    readdir: (dir) => ['.', '..', ...children(dir).map((p) => p.slice(dir.length + 1))],
    stat: (path) => ({ mode: nodes[path].mode, mtime: new Date(nodes[path].mtime) }),
    isDir: (mode) => (mode & 0o170000) === DIR,
    isFile: (mode) => (mode & 0o170000) === FILE,
    readFile: (path) => nodes[path].bytes.slice(),
  };
}

// An IndexedDB database of one object store: a transaction's puts and deletes land at its
// commit, or none of them when it is refused.
function memoryDb() {
  const db = { stored: new Map(), refuse: null, transactions: 0 };
  db.transaction = (stores, mode) => {
    assert.equal(mode, 'readwrite');
    db.transactions++;
    const changes = [];
    const tx = {
      error: null,
      objectStore: () => ({ put: (value, key) => changes.push([key, value]), delete: (key) => changes.push([key, null]) }),
      commit() {
        if (db.refuse) { tx.error = db.refuse; tx.onabort?.(); return; }
        for (const [key, value] of changes) value ? db.stored.set(key, value) : db.stored.delete(key);
      },
    };
    return tx;
  };
  return db;
}

function setUp() {
  const clock = { now: 1000 };
  const fs = memoryFs(clock), db = memoryDb(), errors = [];
  const text = (key) => (db.stored.has(key) ? new TextDecoder().decode(db.stored.get(key).contents) : undefined);
  return { clock, fs, db, errors, text, start: () => korvalenStoreSync(fs, db, 'FILE_DATA', '/data', (t) => errors.push(t)) };
}

test('each sync hands IndexedDB what changed, including a second commit in the same millisecond', () => {
  const { clock, fs, db, errors, text, start } = setUp();
  const store = start();  // a first visit: nothing read back, nothing to copy yet
  fs.nodes['/data/korvalen'] = { mode: DIR, mtime: clock.now };
  fs.write('/data/korvalen/store.db-wal', 'save 1');
  store.sync('/data/korvalen/store.db-wal');
  assert.equal(text('/data/korvalen/store.db-wal'), 'save 1');
  assert.ok(db.stored.has('/data/korvalen'), 'the folder is stored with its files');
  // The next commit within the same millisecond: the file's time did not move.
  fs.write('/data/korvalen/store.db-wal', 'save 2');
  store.sync('/data/korvalen/store.db-wal');
  assert.equal(text('/data/korvalen/store.db-wal'), 'save 2');
  // A sync with nothing new makes no transaction; a file outside the folder is none of its business.
  const made = db.transactions;
  store.sync();
  store.sync('/controls.txt');
  assert.equal(db.transactions, made);
  // A file gone from the folder goes from IndexedDB too.
  clock.now += 5;
  fs.write('/data/korvalen/store.db', 'checkpointed');
  fs.remove('/data/korvalen/store.db-wal');
  store.sync('/data/korvalen/store.db');
  assert.equal(text('/data/korvalen/store.db'), 'checkpointed');
  assert.ok(!db.stored.has('/data/korvalen/store.db-wal'));
  assert.deepEqual(errors, []);
});

test('a copy the browser refuses is said once and made again at the next sync', () => {
  const { clock, fs, db, errors, text, start } = setUp();
  fs.nodes['/data/korvalen'] = { mode: DIR, mtime: clock.now };
  fs.write('/data/korvalen/store.db', 'old');
  db.stored.set('/data/korvalen/store.db', { contents: new TextEncoder().encode('old') });
  db.stored.set('/data/korvalen/stale', { contents: new TextEncoder().encode('x') });
  fs.write('/data/korvalen/stale', 'x');
  const store = start();
  clock.now += 5;
  fs.write('/data/korvalen/store.db', 'coins 700');
  fs.remove('/data/korvalen/stale');
  db.refuse = 'QuotaExceededError';
  store.sync('/data/korvalen/store.db');
  assert.equal(errors.length, 1);
  assert.match(errors[0], /^korvalen: progress could not be saved in the browser \(QuotaExceededError\)/);
  assert.equal(text('/data/korvalen/store.db'), 'old');
  // Room again: a sync of another file carries the refused changes along.
  db.refuse = null;
  clock.now += 5;
  fs.write('/data/korvalen/options', 'low');
  store.sync('/data/korvalen/options');
  assert.equal(text('/data/korvalen/store.db'), 'coins 700');
  assert.ok(!db.stored.has('/data/korvalen/stale'), 'the removal refused is made again');
  assert.equal(errors.length, 1);
});
