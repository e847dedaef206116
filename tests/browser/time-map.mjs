// A timed run outside the tests: the page loaded on a session whose map holds the chart of a
// plan of N rows (default 2000, some 22,000 objects). The chart is drawn and placed with a
// click, then the page is loaded afresh five times: from navigation to the map shown (the
// map's SVG on the page and the first state placed), with the map SVG's bytes, its transfer
// and the page's own share. Medians are printed.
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
await page.mouse.click(map.x + 400, map.y + 300);
let s = await settle();
console.log('placed: ' + s.objects + ' objects, mode ' + s.mode + ', command ' + s.command);

const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const loads = [], fetches = [], bytes = [], pageShare = [];
for (let i = 0; i < runs; ++i) {
  const t0 = performance.now();
  await page.goto(address);
  await page.waitForFunction(() => mapVersion >= 0 && document.body.dataset.version &&
                                   document.querySelector('#map svg'), null, { timeout: 60000 });
  // The page has drawn what it holds once the next frame comes.
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0))));
  loads.push(performance.now() - t0);
  const m = await page.evaluate(() => {
    const e = performance.getEntriesByType('resource').find((r) => r.name.includes('/api/map.svg'));
    return e ? { ms: e.responseEnd - e.requestStart, bytes: e.encodedBodySize, decoded: e.decodedBodySize,
                 shown: performance.now() - e.responseEnd } : null;
  });
  if (m) { fetches.push(m.ms); bytes.push(m.bytes + ' (' + m.decoded + ' decoded)'); pageShare.push(m.shown); }
}
s = await settle();
console.log('objects ' + s.objects + ': page load to map shown median ' + median(loads).toFixed(0) + ' ms of ' +
            loads.map((x) => x.toFixed(0)).join(', ') + '; map.svg request median ' +
            median(fetches).toFixed(0) + ' ms, ' + bytes[0] + ' bytes; after its arrival median ' +
            median(pageShare).toFixed(0) + ' ms');
await browser.close();
server.kill('SIGINT');
await new Promise((ok) => server.on('exit', ok));
fs.rmSync(home, { recursive: true, force: true });
