// A timed run outside the tests: placement of a chart of N rows (default 2000) in the
// browser, end to end. A scenario played by jxtp-host run makes the home folder: N roadways
// from a generated CSV, three teams, and a plan of N rows saved as big.lup. Then jxtp-host
// serve runs on that home, the page opens the plan in the editor, starts the drawing, and
// the pointer moves over the map at the browser's pace for three seconds. Moves per second
// are printed: the chart's on the page (moved at the move, before the frame ends) and the
// module's positions that the page was told of meanwhile.
//   JXTP_HOST=build/release/bin/jxtp-host node time-placement.mjs [N]
import fs from 'node:fs';
import { chromium } from 'playwright-core';

import { drawBigPlan, makeBigHome } from './big-plan.mjs';
import { launchChromium, pageSettle, startServe } from './serve-page.mjs';

const rows = Number(process.argv[2] || 2000);
const host = process.env.JXTP_HOST;
const home = makeBigHome(host, rows, 'jxtp-time-placement-');
const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const page = await browser.newPage({ viewport: { width: 1200, height: 820 } });
await page.goto(address);
const settle = pageSettle(page, 120000);
let s = await drawBigPlan(page, settle);
const map = await page.locator('#map').boundingBox();
await page.mouse.move(map.x + 400, map.y + 300);
s = await settle();
const mapVersion = s.map;

// Moves at the browser's pace: a pointer move at every frame for three seconds. Counted: the
// frames at whose move the layer moved before the frame ended, and the states (the module's
// positions) that came back meanwhile.
const free = await page.evaluate(() => new Promise((ok) => {
  const el = document.getElementById('map');
  const layer = document.getElementById('following-layer');
  const r = el.getBoundingClientRect();
  const start = performance.now(), played = new Set();
  let i = 0, moved = 0, last = layer.style.transform;
  const step = () => {
    i += 1;
    el.dispatchEvent(new MouseEvent('mousemove', { bubbles: true, clientX: r.left + 300 + (i % 40) * 3,
                                                   clientY: r.top + 250 + (i % 17) }));
    if (layer.style.transform !== last) { moved += 1; last = layer.style.transform; }
    played.add(layer.querySelector('#following').dataset.played);
    if (performance.now() - start < 3000) requestAnimationFrame(step);
    else ok({ sent: i, moved, played: played.size, seconds: (performance.now() - start) / 1000 });
  };
  requestAnimationFrame(step);
}));
s = await settle();
console.log('rows ' + rows + ', objects ' + s.objects + (s.map === mapVersion ? '' : ' (the map was fetched again!)') +
            ': at the browser\'s pace ' +
            (free.moved / free.seconds).toFixed(1) + ' moves/s of the chart at the pointer of ' +
            (free.sent / free.seconds).toFixed(1) + ' pointer moves/s, the module\'s positions shown ' +
            (free.played / free.seconds).toFixed(1) + '/s');
await browser.close();
server.kill('SIGINT');
await new Promise((ok) => server.on('exit', ok));
fs.rmSync(home, { recursive: true, force: true });
