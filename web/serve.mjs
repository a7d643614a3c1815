// Serves the built game (a static folder) over HTTP, sending the precompressed .gz copies to
// browsers that accept them:   node web/serve.mjs [DIR] [--host H] [--port P]
// Used by `./run.sh web` (all interfaces, so a phone on the same network can open it) and by the
// browser test (loopback only, a free port).
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { networkInterfaces } from 'node:os';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
};

function fileOf(root, urlPath) {
  let rel;
  try { rel = decodeURIComponent(urlPath.split('?')[0]); } catch { return null; }
  if (rel.endsWith('/')) rel += 'korvalen.html';
  const path = normalize(join(root, rel));
  if (path !== root && !path.startsWith(root + sep)) return null;  // no way out of the folder
  try { return statSync(path).isFile() ? path : null; } catch { return null; }
}

// Whether the browser's copy still holds: If-None-Match wins over If-Modified-Since when both
// are sent; a date counts to the second, as Last-Modified does.
function notModified(req, etag, mtime) {
  const match = req.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((t) => t.trim().replace(/^W\//, '') === etag || t.trim() === '*');
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(mtime.getTime() / 1000) <= Math.floor(since / 1000);
}

// Resolves to { server, url } once listening. What was sent is counted in `sent`: bytes of
// bodies, requests, and the requests answered "not modified".
export function startServer(dir, { host = '127.0.0.1', port = 0 } = {}) {
  const root = resolve(dir);
  const sent = { bytes: 0, requests: 0, notModified: 0 };
  const server = createServer((req, res) => {
    const path = fileOf(root, req.url);
    if (!path) { res.writeHead(404, { 'Content-Type': 'text/plain' }); res.end('not found\n'); return; }
    // no-cache: the browser keeps its copy but asks each time whether it still holds, and an
    // unchanged file is answered with an empty 304, so a reload of the same build downloads
    // nothing and a new build is never missed.
    const headers = { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream', 'Cache-Control': 'no-cache',
      'Vary': 'Accept-Encoding' };
    let body = path;
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      // Only a copy at least as new as the file: a stale one would serve an older build.
      try {
        if (statSync(path + '.gz').mtimeMs >= statSync(path).mtimeMs) { body = path + '.gz'; headers['Content-Encoding'] = 'gzip'; }
      } catch { /* no copy: plain */ }
    }
    const stat = statSync(body);
    // The validators name what is sent (the plain file or its gzip copy): its size and time.
    headers['ETag'] = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${body === path ? '' : '-gz'}"`;
    headers['Last-Modified'] = stat.mtime.toUTCString();
    sent.requests++;
    if (notModified(req, headers['ETag'], stat.mtime)) {
      sent.notModified++;
      res.writeHead(304, headers);
      res.end();
      return;
    }
    headers['Content-Length'] = stat.size;
    sent.bytes += stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD' || stat.size === 0) { res.end(); return; }
    // Never past the length announced: a file rebuilt while it is read would otherwise send more,
    // and the extra bytes would be taken for the next response on the connection.
    createReadStream(body, { start: 0, end: stat.size - 1 }).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => {
      const a = server.address();
      ok({ server, sent, url: `http://${a.family === 'IPv6' ? `[${a.address}]` : a.address}:${a.port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const opt = (name, dflt) => { const i = args.indexOf(name); return i >= 0 ? args.splice(i, 2)[1] : dflt; };
  const host = opt('--host', '0.0.0.0');
  const port = Number(opt('--port', '8080'));
  const dir = args[0] || 'build/web/app';
  const { server } = await startServer(dir, { host, port });
  const p = server.address().port;
  console.log(`Serving ${dir} on port ${p} (Ctrl-C stops). Open:`);
  console.log(`  http://localhost:${p}/            on this machine`);
  if (host === '0.0.0.0' || host === '::') {
    // The addresses a phone on the same network can reach this machine at.
    for (const list of Object.values(networkInterfaces()))
      for (const a of list || []) if (a.family === 'IPv4' && !a.internal) console.log(`  http://${a.address}:${p}/   from a phone on the same network`);
  }
}
