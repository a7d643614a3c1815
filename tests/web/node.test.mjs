// The same program built natively and for WebAssembly gives the same results: seeded headless
// runs and replays of real matches through the game's scoring, the wasm one under node.
//   node --test tests/web/node.test.mjs     (after both builds)
// KORVALEN_NATIVE: the native game (default build/release/app/korvalen).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const native = resolve(repo, process.env.KORVALEN_NATIVE || 'build/release/app/korvalen');
const webDir = resolve(repo, process.env.KORVALEN_WEB_DIR || 'build/web/app');
const fixtures = resolve(repo, 'tests/game/replay/fixtures');

const env = { ...process.env, ALSOFT_DRIVERS: 'null', SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', KORVALEN_STORE: ':memory:' };
const run = (file, args, cwd) => execFileSync(file, args, { cwd, env, encoding: 'utf8', timeout: 120000, maxBuffer: 64 << 20 });
const runNative = (args) => run(native, args, repo);
// The packed assets are read from the program's folder, so the wasm one runs from there.
const runWasm = (args) => run(process.execPath, ['korvalen.js', ...args], webDir);

test('both builds are there', () => {
  assert.ok(existsSync(native), `no native build at ${native} (scripts/build.sh release)`);
  assert.ok(existsSync(resolve(webDir, 'korvalen.js')), `no web build in ${webDir} (scripts/build-web.sh)`);
});

for (const args of [['sim', '--seed', '7', '--seconds', '30'], ['sim', '--seed', '20250101', '--seconds', '12']]) {
  test(`korvalen ${args.join(' ')}: the same lines natively and in wasm`, () => {
    const expected = runNative(args);
    assert.match(expected, /sim done: seed/);
    assert.equal(runWasm(args), expected);
  });
}

// A whole match through the real scene, the computer on both sides: physics, bowler, batsmen,
// fielders, keeper, scoring and flow give the same balls in both builds.
for (const seed of ['3', '11']) {
  test(`korvalen sim --match --overs 1 --seed ${seed}: the same match natively and in wasm`, () => {
    const args = ['sim', '--match', '--overs', '1', '--seed', seed];
    const expected = runNative(args);
    assert.match(expected, / won by | Match Tied/);
    assert.equal(runWasm(args), expected);
  });
}

for (const match of ['t20i_1336050.json', 'ipl_335982.json']) {
  test(`korvalen replay ${match} --json: the same scorecards natively and in wasm`, () => {
    const args = ['replay', resolve(fixtures, match), '--json'];
    const expected = runNative(args);
    assert.ok(JSON.parse(expected), 'the native replay printed JSON');
    assert.equal(runWasm(args), expected);
  });
}
