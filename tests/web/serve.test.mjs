// The page's server (web/serve.mjs): the gzip copies to browsers that take them, and answers a
// browser's cached copy with an empty "not modified" while the file holds, the whole file once
// it changed.
//   node --test tests/web/serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync, utimesSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { startServer } from '../../web/serve.mjs';

let dir, server, url;
const PLAIN = 'the program, uncompressed '.repeat(40);

// A file and its gzip copy a second newer, both at fixed times.
function writeBuild(text, seconds) {
  writeFileSync(join(dir, 'korvalen.js'), text);
  writeFileSync(join(dir, 'korvalen.js.gz'), gzipSync(text));
  utimesSync(join(dir, 'korvalen.js'), seconds, seconds);
  utimesSync(join(dir, 'korvalen.js.gz'), seconds + 1, seconds + 1);
}

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'korvalen-serve-'));
  writeBuild(PLAIN, 1700000000);
  ({ server, url } = await startServer(dir, { host: '127.0.0.1', port: 0 }));
});
after(() => { server.close(); rmSync(dir, { recursive: true, force: true }); });

function get(path, headers = {}) {
  return new Promise((done, fail) => {
    request(url + path, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

test('a cached copy is answered "not modified" while the file holds, and the whole file once it changed', async () => {
  const gzip = { 'Accept-Encoding': 'gzip, deflate' };
  const first = await get('korvalen.js', gzip);
  assert.equal(first.status, 200);
  assert.equal(first.headers['content-encoding'], 'gzip');
  assert.ok(first.headers.etag && first.headers['last-modified'], 'validators sent');
  const plain = await get('korvalen.js');
  assert.equal(plain.body.toString(), PLAIN);
  assert.notEqual(plain.headers.etag, first.headers.etag, 'the plain file and its gzip copy are told apart');

  const cases = [
    { name: 'the same tag', headers: { ...gzip, 'If-None-Match': first.headers.etag }, status: 304 },
    { name: 'the same tag among others, weak', headers: { ...gzip, 'If-None-Match': `"other", W/${first.headers.etag}` }, status: 304 },
    { name: 'the plain file\'s tag for the gzip copy', headers: { ...gzip, 'If-None-Match': plain.headers.etag }, status: 200 },
    { name: 'the same date', headers: { ...gzip, 'If-Modified-Since': first.headers['last-modified'] }, status: 304 },
    { name: 'an older date', headers: { ...gzip, 'If-Modified-Since': new Date(1600000000000).toUTCString() }, status: 200 },
    { name: 'a tag that differs wins over a date that holds',
      headers: { ...gzip, 'If-None-Match': '"other"', 'If-Modified-Since': first.headers['last-modified'] }, status: 200 },
    { name: 'a date that is no date', headers: { ...gzip, 'If-Modified-Since': 'yesterday' }, status: 200 },
  ];
  for (const c of cases) {
    const r = await get('korvalen.js', c.headers);
    assert.equal(r.status, c.status, c.name);
    assert.equal(r.body.length > 0, c.status === 200, `${c.name}: a body only with the whole file`);
  }

  // A new build: the old tag and date no longer hold.
  writeBuild(PLAIN + 'and a change', 1700000100);
  const changed = await get('korvalen.js', { ...gzip, 'If-None-Match': first.headers.etag, 'If-Modified-Since': first.headers['last-modified'] });
  assert.equal(changed.status, 200);
  assert.notEqual(changed.headers.etag, first.headers.etag);
});

test('nothing outside the folder is served', async () => {
  for (const path of ['../../etc/passwd', '%2e%2e/%2e%2e/etc/passwd', 'nothing-here.js', '%E0%A4%A'])
    assert.equal((await get(path)).status, 404, path);
});
