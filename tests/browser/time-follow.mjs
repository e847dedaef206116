// A timed run outside the tests: how fast the page moves a drawn chart in placement. The map
// SVG given (jxtp-host chart PLAN.json --svg OUT) is shown as the page shows the map, all of
// it in the following group, and moved by a new offset at every frame, as the page does at
// each state; the frames painted per second are printed.
//   node time-follow.mjs MAP.svg
import fs from 'node:fs';
import { chromium } from 'playwright-core';

const svg = fs.readFileSync(process.argv[2], 'utf8').replace(/<\?xml[^>]*>/, '')
  .replace(/(<svg[^>]*>)/, '$1<g id="following">').replace(/<\/svg>\s*$/, '</g></svg>');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                         headless: true, args: ['--no-sandbox'] });
const page = await browser.newPage({ viewport: { width: 1200, height: 800 } });
await page.setContent('<html><body style="margin:0"><div id="map">' + svg + '</div></body></html>');
await page.evaluate(() => {
  const root = document.querySelector('svg');
  root.setAttribute('width', 1200);
  root.setAttribute('height', 800);
});
// A new offset at every frame for two seconds: the frames painted are the moves shown.
const small = await page.evaluate(() => new Promise((ok) => {
  const g = document.getElementById('following');
  const start = performance.now();
  let frames = 0;
  const step = () => {
    frames += 1;
    g.setAttribute('transform', 'translate(' + (frames % 7) * 3 + ' ' + (frames % 5) * 2 + ')');
    if (performance.now() - start < 2000) requestAnimationFrame(step);
    else ok(frames / ((performance.now() - start) / 1000));
  };
  requestAnimationFrame(step);
}));
console.log('objects ' + (svg.match(/<(line|polyline|text)/g) || []).length + ': ' + small.toFixed(0) +
            ' frames/s with the following group moved at each');
await browser.close();
