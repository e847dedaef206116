// A timed run outside the tests: the page loaded on a session whose map holds the chart of a
// plan of N rows (default 2000, some 22,000 objects). The chart is drawn, and the page is
// loaded afresh five times with the chart following the pointer, then five times once a
// click has placed it: from navigation to the map shown (the map's SVG on the page, the
// first state placed and the frame drawn), with the map SVG's bytes, its transfer, and the
// time from its arrival to the map shown. Medians are printed.
//   JXTP_HOST=build/release/bin/jxtp-host node time-map.mjs [N]
import fs from 'node:fs';
import { chromium } from 'playwright-core';

import { drawBigPlan, makeBigHome } from './big-plan.mjs';
import { launchChromium, pageSettle, startServe } from './serve-page.mjs';

const rows = Number(process.argv[2] || 2000);
const runs = 5;
const host = process.env.JXTP_HOST;
const home = makeBigHome(host, rows, 'jxtp-time-map-');
const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const page = await browser.newPage({ viewport: { width: 1200, height: 820 } });
await page.goto(address);
const settle = pageSettle(page, 120000);
await drawBigPlan(page, settle);
const map = await page.locator('#map').boundingBox();
await page.mouse.move(map.x + 400, map.y + 300);
await settle();

const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
// Loads the page `runs` times; prints the medians under `what`.
async function loads(what) {
  const total = [], fetches = [], after = [];
  let bytes = 0;
  for (let i = 0; i < runs; ++i) {
    const t0 = performance.now();
    await page.goto(address);
    await page.waitForFunction(() => mapVersion >= 0 && document.body.dataset.version &&
                                     document.querySelector('#map svg'), null, { timeout: 60000 });
    // The page has drawn what it holds once the next frame has come.
    await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0))));
    total.push(performance.now() - t0);
    const m = await page.evaluate(() => {
      const e = performance.getEntriesByType('resource').find((r) => r.name.includes('/api/map.svg'));
      return e ? { ms: e.responseEnd - e.requestStart, bytes: e.encodedBodySize, shown: performance.now() - e.responseEnd } : null;
    });
    if (m) { fetches.push(m.ms); after.push(m.shown); bytes = m.bytes; }
  }
  const s = await settle();
  console.log(what + ', ' + s.objects + ' objects: page load to map shown median ' + median(total).toFixed(0) +
              ' ms (' + total.map((x) => x.toFixed(0)).join(', ') + '); map.svg request median ' +
              median(fetches).toFixed(0) + ' ms for ' + bytes + ' bytes; from its arrival to the map shown median ' +
              median(after).toFixed(0) + ' ms');
}
await loads('in placement (the chart following the pointer)');
await page.mouse.click(map.x + 400, map.y + 300);
const s = await settle();
if (s.command !== 'idle') throw new Error('the chart was not placed');
await loads('the chart placed');
await browser.close();
server.kill('SIGINT');
await new Promise((ok) => server.on('exit', ok));
fs.rmSync(home, { recursive: true, force: true });
