// Driving the web build in headless Chromium as a phone held sideways, the way a player's finger
// would: shared by the browser test and tests/web/measure.mjs. Every press goes where the game
// says its control is, from the controls file it keeps when the page is opened with
// ?controls=PATH (engine/ui/ControlMap: one "name x y" line each, in drawing-buffer pixels).
import { chromium } from 'playwright-core';

// A phone held sideways (a common 20:9 screen in CSS pixels) at a common phone's pixel ratio.
export const PHONE = { width: 915, height: 412, scale: 2.625 };
// Where the game keeps its controls file, in its own file system.
export const CONTROLS = '/controls.txt';
// Generous bounds for one step: a stuck page fails in seconds, never hangs the run.
export const STEP_MS = 30000;

export function launch(extraArgs = [], ignoreDefaultArgs = []) {
  return chromium.launch({
    executablePath: process.env.KORVALEN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // No GPU here: WebGL 2 runs on SwiftShader, which Chromium only offers when asked.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs],
    ignoreDefaultArgs,
  });
}

export const phoneContext = (browser, scale = PHONE.scale) => browser.newContext({
  viewport: { width: PHONE.width, height: PHONE.height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
});

// The page, keeping its controls file; every quick match one over a side (`korvalen --overs 1`).
export const pageUrl = (serverUrl) => `${serverUrl}korvalen.html?controls=${CONTROLS}&arg=--overs&arg=1`;

export const frames = (page) => page.evaluate(() => korvalenStats.frames);
export async function waitFrames(page, count) {
  const target = (await frames(page)) + count;
  await page.waitForFunction((n) => korvalenStats.frames >= n, target, { timeout: STEP_MS });
}
export const lastLines = (page) => page.evaluate(() => korvalenStats.log.slice(-12)).catch(() => []);

// The controls on screen now, by name, at their centres in the page's CSS pixels.
export async function controls(page) {
  return page.evaluate((path) => {
    let text = '';
    try { text = FS.readFile(path, { encoding: 'utf8' }); } catch (e) { return {}; }
    const toCss = canvas.clientWidth / canvas.width;
    const spots = {};
    for (const line of text.split('\n')) {
      const [name, x, y] = line.split(' ');
      if (name && y !== undefined && !(name in spots)) spots[name] = [Number(x) * toCss, Number(y) * toCss];
    }
    return spots;
  }, CONTROLS);
}

// Touches go through the browser's own touch events (CDP), as a finger would send them; each
// step waits for frames so the game sees the press and the release in different frames.
export async function touch(page, points) {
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

// Waits until one of `names` is on screen (closing the pop-ups that come first: the daily
// reward, claimed, a full-screen ad, the rating prompt) and returns [name, spot].
export async function waitForControl(page, names, what = names.join(' or ')) {
  const deadline = Date.now() + STEP_MS;
  let spots = {};
  while (Date.now() < deadline) {
    spots = await controls(page);
    const found = names.find((n) => n in spots);
    if (found) return [found, spots[found]];
    const popup = ['Claim', 'Close', 'RateCloseBtn', 'DailyCloseBtn'].find((n) => n in spots);
    if (popup) await touch(page, [spots[popup]]);
    await waitFrames(page, 4);
  }
  throw new Error(`${what} never came on screen; the controls: ${Object.keys(spots).join(' ')}`);
}

export async function press(page, name, settleFrames = 10) {
  await waitForControl(page, [name]);
  await waitFrames(page, settleFrames);  // entrance tweens and the frame after a panel change
  const spots = await controls(page);
  if (!(name in spots)) throw new Error(`${name} went away before it could be pressed`);
  await touch(page, [spots[name]]);
}

// From the main menu into a quick match (of the overs the page was opened with).
export async function startQuickMatch(page) {
  for (const name of ['PlayBtn', 'QuickPlayBtn', 'NextT1', 'TeamNextBtn', 'SquadNextBtn', 'OversNextBtn', 'Stadium0', 'StadiumNextBtn'])
    await press(page, name);
}

// The options from the main menu: a quality ('QualityLow', 'QualityMed', 'QualityHigh') and,
// when given, a commentary language ('Language0': Hindi, 'Language1': English).
export async function chooseOptions(page, quality, language) {
  await press(page, 'SettingsBtn');
  await press(page, quality, 4);
  if (language) await press(page, language, 4);
  await press(page, 'OptionsCloseBtn', 4);
  await waitForControl(page, ['PlayBtn'], 'the main menu');
}

// A seeded sequence of shot directions (CSS pixels of travel), so every run swipes the same way.
export function* shots(seed) {
  const dirs = [[0, -110], [80, -80], [-80, -80], [110, 0], [-110, 0], [60, -100]];
  let s = seed;
  for (;;) { s = (s * 1103515245 + 12345) % 2147483648; yield dirs[s % dirs.length]; }
}

// One step of a match as a player plays it: the match's own boxes, the bowl button when
// bowling, a swipe when batting. Returns what it did ('result' once the result box is up).
export async function matchStep(page, direction) {
  const spots = await controls(page);
  if ('HomeBtn' in spots && 'RestartBtn' in spots) return 'result';
  const boxes = ['StartBtn', 'HeadsBtn', 'TailsBtn', 'ChooseBatBtn', 'ChooseBowlBtn', 'IntroSkip', 'TeamShowSkip',
    'SecondInningsBtn', 'CONTINUEBtn', 'PLAYBtn', 'Close', 'RateCloseBtn',
    // The offers a player may turn down: the second chance after a dismissal, our other game
    // shown at the match's end.
    'NoThanks', 'PromoCloseBtn'];
  const box = boxes.find((n) => n in spots);
  if (box) {
    // The bowling card: the player's side picks its bowler for the over first.
    const row = box === 'PLAYBtn' && Object.keys(spots).filter((n) => n.startsWith('Row')).sort()[0];
    if (row) { await touch(page, [spots[row]]); await waitFrames(page, 6); }
    await touch(page, [spots[box]]);
    await waitFrames(page, 12);
    return box;
  }
  if ('BowlBtn' in spots) {
    await touch(page, [spots.BowlBtn]);
    await waitFrames(page, 90);  // the run-up and the delivery
    return 'bowl';
  }
  if ('MoveLeft' in spots) {
    // A swipe from the middle of the lower half, now and then, as the ball comes.
    const [dx, dy] = direction.next().value;
    const x0 = PHONE.width / 2, y0 = PHONE.height * 0.6;
    await touch(page, [[x0, y0], [x0 + dx / 3, y0 + dy / 3], [x0 + (2 * dx) / 3, y0 + (2 * dy) / 3], [x0 + dx, y0 + dy]]);
    await waitFrames(page, 20);
    return 'swipe';
  }
  await waitFrames(page, 6);
  return null;
}

// The frame cost over the next `count` frames: the engine's frame on the main thread (median,
// 95th percentile, mean), the time from one frame to the next (median, 95th percentile: what the
// player sees, the drawing in the browser's other processes included) and the frames per second.
export async function frameCost(page, count) {
  const r = await page.evaluate((n) => new Promise((done) => {
    const ms = [], gaps = [];
    const step = Module.onFrame;
    const t0 = performance.now();
    let last = t0;
    Module.onFrame = (m) => {
      const now = performance.now();
      ms.push(m);
      gaps.push(now - last);
      last = now;
      step(m);
      if (ms.length === n) { Module.onFrame = step; done({ ms, gaps: gaps.slice(1), seconds: (now - t0) / 1000, canvas: [canvas.width, canvas.height] }); }
    };
  }), count);
  const at = (v, p) => { const s = [...v].sort((a, b) => a - b); return +s[Math.min(s.length - 1, Math.floor(s.length * p))].toFixed(2); };
  return { canvas: r.canvas.join('x'), frames: r.ms.length, medianMs: at(r.ms, 0.5), p95Ms: at(r.ms, 0.95),
    frameToFrameMedianMs: at(r.gaps, 0.5), frameToFrameP95Ms: at(r.gaps, 0.95),
    meanMs: +(r.ms.reduce((a, b) => a + b, 0) / r.ms.length).toFixed(2), framesPerSecond: +(r.ms.length / r.seconds).toFixed(1) };
}
