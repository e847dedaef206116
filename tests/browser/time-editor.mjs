// A timed run outside the tests: from one input to its new picture in the plan editor with
// N rows (default 200). jxtp-host serve is started on a fresh home, the editor opened, N rows
// added with the plan's caption bar, then arrow keys are pressed in the grid one at a time,
// each waited for until the page shows its picture; the page's own timings give the median.
//   JXTP_HOST=build/release/bin/jxtp-host node time-editor.mjs [N]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { launchChromium, pageSettle, startServe } from './serve-page.mjs';

const rows = Number(process.argv[2] || 200);
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-time-editor-'));
const { server, address } = await startServe(process.env.JXTP_HOST, home);
const browser = await launchChromium(chromium);
const page = await browser.newPage({ viewport: { width: 1200, height: 820 } });
await page.goto(address);
const settle = pageSettle(page, 120000);
await page.click('#launch');
await page.waitForFunction(() => state && state.mode === 'message');
// The message box's first button, clicked at its pixels in the box's picture.
{
  const m = await page.evaluate(() => state.message);
  await page.waitForFunction((v) => Number(document.getElementById('dialog').dataset.picture) === v, m.picture);
  const at = await page.locator('#dialog').boundingBox();
  const r = m.buttons[0].rect;
  await page.mouse.click(at.x + r[0] + r[2] / 2, at.y + r[1] + r[3] / 2);
}
await page.waitForFunction(() => state && state.mode === 'dialog');
let s = await settle();
const box = await page.locator('#dialog').boundingBox();
const bar = s.dialog.controls.find((c) => c.id === 16001 && c.tools);
const tool = bar.tools.find((t) => t.id === 1).rect;
for (let i = 0; i < rows; ++i) await page.mouse.click(box.x + tool[0] + tool[2] / 2, box.y + tool[1] + tool[3] / 2);
s = await settle();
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
// The rows are there: the wheel scrolls the grid to its last row.
await page.mouse.move(box.x + grid.x + grid.w / 2, box.y + grid.y + grid.h / 2);
for (let i = 0; i < rows / 3 + 5; ++i) await page.mouse.wheel(0, 100);
const last = Math.max(...(await settle()).dialog.controls.find((c) => c.id === 16004).cells.map((k) => k.row));
console.log('rows in the grid ' + last + ', input to picture: median ' + t[Math.floor(t.length / 2)].toFixed(1) +
            ' ms, slowest ' + t[t.length - 1].toFixed(1) + ' ms over ' + t.length + ' keys');
await browser.close();
server.kill('SIGINT');
await new Promise((ok) => server.on('exit', ok));
fs.rmSync(home, { recursive: true, force: true });
