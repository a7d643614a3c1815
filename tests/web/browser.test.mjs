// The web build in a real headless Chromium (Debian's), as a phone in landscape: it loads, draws
// the stadium, takes taps and a swipe as touch events, keeps the progress they earn through a
// closed tab and a reload, lets one tab play at a time, resumes its sound on a touch, and logs
// no error.
//
//   node --test tests/web/browser.test.mjs        (after scripts/build-web.sh)
// KORVALEN_WEB_DIR: the built page (default build/web/app); KORVALEN_NATIVE_SHOT: the native
// build's picture of the same scene at the same size, to compare with (skipped when absent);
// KORVALEN_WEB_OUT: where screenshots and measurements go (default build/web/test-out).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync, existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../web/serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = resolve(repo, process.env.KORVALEN_WEB_DIR || 'build/web/app');
const outDir = resolve(repo, process.env.KORVALEN_WEB_OUT || 'build/web/test-out');
const nativeShot = process.env.KORVALEN_NATIVE_SHOT ? resolve(repo, process.env.KORVALEN_NATIVE_SHOT) : '';

// A phone held sideways (a common 20:9 screen in CSS pixels) at a phone's pixel ratio.
const PHONE = { width: 915, height: 412, scale: 2 };
// Generous bounds for one step: a stuck page fails in seconds, never hangs the run.
const STEP_MS = 30000;

let server, browser, context;
const problems = [];   // console errors and uncaught page errors, from every page
const metrics = {};

before(async () => {
  assert.ok(existsSync(join(webDir, 'korvalen.html')), `no web build in ${webDir} (run scripts/build-web.sh)`);
  mkdirSync(outDir, { recursive: true });
  server = await startServer(webDir, { host: '127.0.0.1', port: 0 });
  browser = await chromium.launch({
    executablePath: process.env.KORVALEN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // No GPU here: WebGL 2 runs on SwiftShader, which Chromium only offers when asked.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=document-user-activation-required'],
    // Playwright lets pages play sound unasked; a phone's browser does not, so neither do we.
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'],
  });
  context = await browser.newContext({
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.scale, isMobile: true, hasTouch: true,
  });
});

after(async () => {
  await context?.close();
  await browser?.close();
  server?.server.close();
  if (Object.keys(metrics).length) writeFileSync(join(outDir, 'metrics.json'), JSON.stringify(metrics, null, 2) + '\n');
});

async function openPage() {
  const page = await context.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    if (m.type() === 'warning') (metrics.consoleWarnings ??= []).push(m.text());
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('crash', () => problems.push('page crashed'));
  const started = Date.now();
  await page.goto(server.url + 'korvalen.html', { timeout: STEP_MS });
  return { page, started };
}

const frames = (page) => page.evaluate(() => korvalenStats.frames);
async function waitFrames(page, count) {
  const target = (await frames(page)) + count;
  await page.waitForFunction((n) => korvalenStats.frames >= n, target, { timeout: STEP_MS });
}
async function waitLog(page, text) {
  try {
    await page.waitForFunction((t) => korvalenStats.log.some((l) => l.includes(t)), text, { timeout: STEP_MS });
  } catch (e) {
    const log = await page.evaluate(() => korvalenStats.log.slice(-10)).catch(() => []);
    throw new Error(`the game never logged "${text}"; its last lines:\n  ${log.join('\n  ')}\n(${e.message})`);
  }
}

// Touches go through the browser's own touch events (CDP), as a finger would send them; each
// step waits for frames so the game sees the press and the release in different frames.
async function touch(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const at = ([x, y]) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(points[0]) });
  await waitFrames(page, 2);
  for (const p of points.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(p) });
    await waitFrames(page, 1);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await waitFrames(page, 2);
  await cdp.detach();
}

// A PNG (a screenshot of the page, or the native build's picture), decoded by the browser and
// reduced to a grid of block averages: [cols*rows] of [r, g, b, a].
async function pngBlocks(page, png, cols, rows) {
  return page.evaluate(async ([b64, cols, rows]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const probe = document.createElement('canvas');
    probe.width = cols; probe.height = rows;
    const g = probe.getContext('2d', { willReadFrequently: true });
    g.imageSmoothingQuality = 'high';
    g.drawImage(img, 0, 0, cols, rows);
    return { width: img.width, height: img.height, data: Array.from(g.getImageData(0, 0, cols, rows).data) };
  }, [png.toString('base64'), cols, rows]);
}

// The demo's visit line, logged once at start with the progress read back from the store.
async function visitLine(page) {
  await waitLog(page, 'Demo: visit ');
  return page.evaluate(() => korvalenStats.log.find((l) => l.startsWith('Demo: visit ')));
}

const rgbAt = (blocks, i) => blocks.data.slice(i * 4, i * 4 + 3);

test('the stadium loads, draws, takes touches and keeps its progress through a closed tab and a reload', { timeout: 180000 }, async () => {
  // ---- first visit ------------------------------------------------------------------------
  const first = await openPage();
  let page = first.page;
  await page.waitForFunction(() => korvalenStats.frames > 0, null, { timeout: STEP_MS });
  metrics.firstFrameMs = Math.round(await page.evaluate(() => korvalenStats.firstFrameMs));
  assert.equal(await visitLine(page), 'Demo: visit 1 (so far 0 taps, 0 swipes)');

  // The drawing buffer honours the device pixel ratio: the page's size times 2.
  const cols = 48, rows = 24;
  const canvasSize = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(canvasSize, [PHONE.width * PHONE.scale, PHONE.height * PHONE.scale]);
  // What the page shows, as a person would see it.
  const shot = await page.screenshot({ path: join(outDir, 'first-visit.png') });
  const drawn = await pngBlocks(page, shot, cols, rows);
  // The stadium, not a blank or one-colour canvas: green grass in the outfield, the blue score
  // bar in the bottom-left corner, and many different colours (stands, boards, players).
  const grass = rgbAt(drawn, Math.floor(rows * 0.6) * cols + Math.floor(cols * 0.2));
  const bar = rgbAt(drawn, Math.floor(rows * 0.92) * cols + 2);
  assert.ok(grass[1] > grass[0] + 30 && grass[1] > grass[2] + 30, `the outfield should be green, got ${grass}`);
  assert.ok(bar[2] > bar[0] + 60 && bar[2] > bar[1] + 30, `the score bar should be blue, got ${bar}`);
  const colours = new Set();
  for (let i = 0; i < cols * rows; i++) colours.add(rgbAt(drawn, i).map((v) => v >> 4).join(','));
  assert.ok(colours.size > 40, `only ${colours.size} distinct colours drawn`);

  // Beside the native build's picture of the same scene at the same size: block by block the
  // two agree (the ball, the crowd and the fireworks move, so not pixel for pixel).
  if (nativeShot && existsSync(nativeShot)) {
    const native = await pngBlocks(page, readFileSync(nativeShot), cols, rows);
    assert.equal(native.width, drawn.width);
    let sum = 0, worst = 0;
    for (let i = 0; i < drawn.data.length; i++) {
      if (i % 4 === 3) continue;
      const d = Math.abs(drawn.data[i] - native.data[i]);
      sum += d; worst = Math.max(worst, d);
    }
    metrics.nativeDifference = { meanPerChannel: +(sum / (cols * rows * 3)).toFixed(2), worstBlock: worst };
    assert.ok(sum / (cols * rows * 3) < 8, `web and native pictures differ by ${sum / (cols * rows * 3)} on average`);
  }

  // The sound device is Web Audio. (A phone's browser holds it until the first touch and the
  // audio library resumes it then; headless Chromium lets it run at once, so only the state after
  // the touch is checked.)
  const audioStates = () => page.evaluate(() => korvalenStats.audioContexts.map((c) => c.state).join());
  metrics.audioBeforeTouch = await audioStates();
  assert.notEqual(metrics.audioBeforeTouch, '', 'the game opened no audio context');
  // Two taps, as touches (a swipe follows later, while a second tab waits).
  const mid = [PHONE.width / 2, PHONE.height / 2];
  await touch(page, [mid]);
  await waitLog(page, 'Demo: tap 1 saved');
  assert.equal(await audioStates(), 'running');
  // A browser may suspend sound again (a call, another tab); the next touch resumes it.
  await page.evaluate(() => Promise.all(korvalenStats.audioContexts.map((c) => c.suspend())));
  assert.equal(await audioStates(), 'suspended');
  await touch(page, [[200, 300]]);
  await waitLog(page, 'Demo: tap 2 saved');
  await page.waitForFunction(() => korvalenStats.audioContexts.every((c) => c.state === 'running'), null, { timeout: STEP_MS });

  // The frame cost over a few seconds of the running scene.
  await page.evaluate(() => { korvalenStats.frames = 1; korvalenStats.frameMsTotal = 0; korvalenStats.frameMsMax = 0; });
  const t0 = Date.now();
  await waitFrames(page, 120);
  const f = await page.evaluate(() => ({ n: korvalenStats.frames - 1, total: korvalenStats.frameMsTotal, max: korvalenStats.frameMsMax }));
  metrics.frame = {
    size: `${PHONE.width}x${PHONE.height} css, ${canvasSize.join('x')} pixels`,
    frames: f.n, meanMs: +(f.total / f.n).toFixed(2), maxMs: +f.max.toFixed(2),
    framesPerSecond: +(f.n / ((Date.now() - t0) / 1000)).toFixed(1),
  };
  metrics.bytesDownloaded = server.sent.bytes;

  // ---- a second tab waits for the first, then a reload -----------------------------------------
  // Two tabs would overwrite each other's saves: the second one says so and starts only once the
  // first is closed.
  const second = await openPage();
  await second.page.waitForSelector('#another-tab', { timeout: STEP_MS });
  assert.equal(await second.page.evaluate(() => korvalenStats.frames), 0);
  await second.page.screenshot({ path: join(outDir, 'second-tab-waits.png') });
  // The first tab plays on meanwhile: a swipe across the pitch, saved while the second waits.
  await page.bringToFront();
  await touch(page, [[300, 300], [380, 260], [460, 220], [540, 180]]);
  await waitLog(page, 'Demo: swipe 1 saved');
  await page.close();  // a closed tab: nothing more is saved after this
  page = second.page;
  await page.waitForSelector('#another-tab', { state: 'detached', timeout: STEP_MS });
  assert.equal(await visitLine(page), 'Demo: visit 2 (so far 2 taps, 1 swipes)');
  await page.reload({ timeout: STEP_MS });
  assert.equal(await visitLine(page), 'Demo: visit 3 (so far 2 taps, 1 swipes)');
  await waitFrames(page, 10);
  await page.screenshot({ path: join(outDir, 'after-reload.png') });

  // A phone held upright is asked to turn.
  await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
  await waitFrames(page, 3);
  assert.ok(await page.isVisible('#rotate'), 'the rotate prompt should show in portrait');
  await page.screenshot({ path: join(outDir, 'portrait.png') });
  await page.setViewportSize({ width: PHONE.width, height: PHONE.height });
  await waitFrames(page, 3);
  assert.ok(!(await page.isVisible('#rotate')), 'the rotate prompt should hide in landscape');
  await page.close();

  console.log('web metrics: ' + JSON.stringify(metrics));
  assert.deepEqual(problems, [], 'the browser reported errors');
});
