// A timed run outside the tests: from one input to its new picture in the plan editor with
// N rows (default 200). jxtp-host serve is started on a fresh home holding a plan of N rows
// (big-plan.mjs), the editor opened and the plan opened in it, then arrow keys are pressed in
// the grid one at a time and wheel notches turned over it, each waited for until the page
// shows its picture; the page's own timings give the medians.
//   JXTP_HOST=build/release/bin/jxtp-host node time-editor.mjs [N]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { fileURLToPath } from 'node:url';

import { openPlanFile, writeBigPlan } from './big-plan.mjs';
import { launchChromium, pageSettle, startServe } from './serve-page.mjs';

const rows = Number(process.argv[2] || 200);
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-time-editor-'));
const samples = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../samples');
const plan = writeBigPlan(process.env.JXTP_HOST, samples, home, rows);
const { server, address } = await startServe(process.env.JXTP_HOST, home);
const browser = await launchChromium(chromium);
const page = await browser.newPage({ viewport: { width: 1200, height: 820 } });
await page.goto(address);
const settle = pageSettle(page, 120000);
await page.click('#launch');
await page.waitForFunction(() => state && state.mode === 'dialog');
let s = await settle();
const box = await page.locator('#dialog').boundingBox();
s = await openPlanFile(page, settle, s, plan);
const grid = s.dialog.controls.find((c) => c.id === 16004);
const cell = grid.cells.find((k) => k.row === 1 && k.col === 3).rect;
await page.mouse.click(box.x + cell[0] + 5, box.y + cell[1] + 5);
await settle();
await page.evaluate(() => { timings.picture.length = 0; });
for (let i = 0; i < 40; ++i) {
  await page.keyboard.press(i % 2 ? 'ArrowUp' : 'ArrowDown');
  await settle();
}
const t = (await page.evaluate(() => timings.picture)).sort((a, b) => a - b);
// Wheel notches over the grid, down and then up, each waited for.
await page.mouse.move(box.x + grid.x + grid.w / 2, box.y + grid.y + grid.h / 2);
await settle();
await page.evaluate(() => { timings.picture.length = 0; });
for (let i = 0; i < 40; ++i) {
  await page.mouse.wheel(0, i < 20 ? 100 : -100);
  await settle();
}
const w = (await page.evaluate(() => timings.picture)).sort((a, b) => a - b);
// The rows are there: the wheel scrolls the grid to its last row.
for (let i = 0; i < rows / 3 + 5; ++i) await page.mouse.wheel(0, 100);
const last = Math.max(...(await settle()).dialog.controls.find((c) => c.id === 16004).cells.map((k) => k.row));
const med = (a) => a[Math.floor(a.length / 2)].toFixed(1);
console.log('rows in the grid ' + last + ', input to picture: median ' + med(t) +
            ' ms, slowest ' + t[t.length - 1].toFixed(1) + ' ms over ' + t.length + ' keys; wheel notch: median ' +
            med(w) + ' ms, slowest ' + w[w.length - 1].toFixed(1) + ' ms over ' + w.length + ' notches');
await browser.close();
server.kill('SIGINT');
await new Promise((ok) => server.on('exit', ok));
fs.rmSync(home, { recursive: true, force: true });
