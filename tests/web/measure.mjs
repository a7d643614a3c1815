// Measures the web build in headless Chromium as a phone held sideways (not a test: numbers, like
// bench/):   node tests/web/measure.mjs [LOADS]
//  - the download: bytes a first visit transfers before its first frame and once the chosen
//    commentary language has come after it, and what a reload of the same build transfers;
//  - the time from the start of the page load to the first drawn frame (median of LOADS fresh
//    loads) at 915x412 CSS pixels, at pixel ratios 2.625 and 1, and at 2.625 on a phone's link
//    (9 Mbit/s, 40 ms latency, as Chromium's network emulation makes it);
//  - the match's frame at 915x412 × 2.625 at each graphics quality, in a quick match the page
//    plays by touch: the engine's frame on the main thread (update, scene walk, GL calls; in
//    Chromium the rasterising runs in another process), and the frames shown per second.
// KORVALEN_WEB_DIR: the built page (default build/web/app).
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../web/serve.mjs';
import {
  PHONE, launch, phoneContext, pageUrl, waitFrames, waitForControl, startQuickMatch, chooseOptions, shots, matchStep,
  frameCost, STEP_MS,
} from './phone.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const loads = Number(process.argv[2] || 5);
const { server, url, sent } = await startServer(resolve(repo, process.env.KORVALEN_WEB_DIR || 'build/web/app'));
const browser = await launch(['--mute-audio']);
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const results = { download: {}, firstFrameMs: {}, matchFrame: {} };
try {
  for (const [scale, link] of [[PHONE.scale, null], [1, null], [PHONE.scale, 9e6]]) {
    const first = [];
    for (let i = 0; i < loads; i++) {
      // A new context each time: nothing cached, no saved progress.
      const context = await phoneContext(browser, scale);
      const page = await context.newPage();
      if (link) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: link / 8, uploadThroughput: link / 8 });
      }
      const before = sent.bytes;
      await page.goto(pageUrl(url));
      await page.waitForFunction(() => korvalenStats.frames > 0, null, { timeout: STEP_MS });
      first.push(await page.evaluate(() => korvalenStats.firstFrameMs));
      if (i === 0 && scale === PHONE.scale && !link) {
        results.download.firstVisitBytes = sent.bytes - before;
        // The chosen commentary language comes after the first frame.
        await page.waitForFunction(() => Object.values(korvalenPacks.state).includes('ready'), null, { timeout: STEP_MS });
        results.download.firstVisitWithCommentaryBytes = sent.bytes - before;
        const again = sent.bytes;
        await page.reload();
        await page.waitForFunction(() => korvalenStats.frames > 0, null, { timeout: STEP_MS });
        results.download.reloadBytes = sent.bytes - again;
      }
      await context.close();
    }
    results.firstFrameMs[`ratio ${scale}${link ? `, ${link / 1e6} Mbit/s 40 ms` : ''}`] = { median: Math.round(median(first)), all: first.map(Math.round) };
  }

  // The match at each quality: the options first, then a quick match up to its first deliveries.
  for (const quality of ['QualityLow', 'QualityMed', 'QualityHigh']) {
    const context = await phoneContext(browser);
    const page = await context.newPage();
    await page.goto(pageUrl(url));
    await waitForControl(page, ['PlayBtn'], 'the main menu');
    await chooseOptions(page, quality);
    await startQuickMatch(page);
    const direction = shots(7);
    // Into the play: past the boxes to the bowling or the batting controls.
    for (let step = 0; step < 200; step++) {
      const did = await matchStep(page, direction);
      if (did === 'bowl' || did === 'swipe') break;
    }
    await waitFrames(page, 30);
    results.matchFrame[quality] = await frameCost(page, 300);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(results, null, 2));
