// Measures the web build in headless Chromium (not a test: numbers, like bench/):
//   node tests/web/measure.mjs [LOADS]
// For a phone in landscape (915x412 CSS pixels) at pixel ratios 1 and 2: the time from the start
// of the page load to the first drawn frame (median of LOADS fresh loads), and the demo's frame
// time: the engine's frame on the main thread, the same plus gl.finish (as bench/bench_frame
// takes the native one; in Chromium the rasterising runs in another process, so finish bounds
// it only loosely), and the frames shown per second.
import { chromium } from 'playwright-core';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../web/serve.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const loads = Number(process.argv[2] || 5);
const { server, url } = await startServer(resolve(repo, process.env.KORVALEN_WEB_DIR || 'build/web/app'));
const browser = await chromium.launch({
  executablePath: process.env.KORVALEN_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const pct = (v, p) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const results = [];
try {
  for (const scale of [1, 2]) {
    const first = [];
    let frame = null;
    for (let i = 0; i < loads; i++) {
      // A new context each time: nothing cached, no saved progress.
      const context = await browser.newContext({ viewport: { width: 915, height: 412 }, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
      const page = await context.newPage();
      await page.goto(url + 'korvalen.html');
      await page.waitForFunction(() => korvalenStats.frames > 0, null, { timeout: 30000 });
      first.push(await page.evaluate(() => korvalenStats.firstFrameMs));
      if (i === 0) {
        await page.waitForFunction(() => korvalenStats.frames > 60, null, { timeout: 30000 });
        frame = await page.evaluate(() => new Promise((done) => {
          const engine = [], finished = [];
          const step = Module.onFrame;
          const t0 = performance.now();
          Module.onFrame = (ms) => {
            const t = performance.now();
            GLctx.finish();
            engine.push(ms);
            finished.push(ms + performance.now() - t);
            step(ms);
            if (engine.length === 300) { Module.onFrame = step; done({ engine, finished, seconds: (performance.now() - t0) / 1000 }); }
          };
        }));
      }
      await context.close();
    }
    results.push({
      size: `915x412 css at ratio ${scale} (${915 * scale}x${412 * scale} pixels)`,
      firstFrameMs: { median: Math.round(median(first)), all: first.map(Math.round) },
      // The engine's frame on the main thread (update, scene walk, GL calls), then the same with
      // gl.finish, and the frames the page showed per second.
      engineFrameMs: { median: +median(frame.engine).toFixed(2), p95: +pct(frame.engine, 0.95).toFixed(2) },
      withFinishMs: { median: +median(frame.finished).toFixed(2), p95: +pct(frame.finished, 0.95).toFixed(2) },
      framesPerSecond: +(frame.engine.length / frame.seconds).toFixed(1),
    });
  }
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(results, null, 2));
