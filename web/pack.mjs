// Writes an asset pack (engine/core/AssetPacks, read by korvalenPacks in web/pre.js): every file
// under DIR, named in the program's file system as MOUNT/<its path under DIR>, into OUT.
//   node web/pack.mjs DIR MOUNT OUT
// The file: a little-endian 32-bit length, that many bytes of JSON ({ files: [[path, size], ...] }),
// then the files' bytes in that order.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const [dir, mount, out] = process.argv.slice(2);
if (!out) { console.error('usage: node web/pack.mjs DIR MOUNT OUT'); process.exit(2); }

function walk(folder) {
  return readdirSync(folder).sort().flatMap((name) => {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) return walk(path);
    return name.endsWith('.md') ? [] : [path];
  });
}

const files = walk(dir);
if (!files.length) { console.error(`pack: no files under ${dir}`); process.exit(1); }
const bodies = files.map((f) => readFileSync(f));
const index = Buffer.from(JSON.stringify({ files: files.map((f, i) => [`${mount}/${relative(dir, f)}`, bodies[i].length]) }));
const length = Buffer.alloc(4);
length.writeUInt32LE(index.length);
writeFileSync(out, Buffer.concat([length, index, ...bodies]));
