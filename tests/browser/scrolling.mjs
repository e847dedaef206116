// A long plan in the page's plan editor: the grid's scroll bar is drawn in its picture, its
// thumb dragged to the end of the track shows the last row, and a wheel notch over the grid
// moves the rows by three. The plan is made in the test's home by jxtp-host (big-plan.mjs).
//
// Environment: JXTP_HOST, JXTP_SAMPLES, JXTP_OUT (screenshots), CHROMIUM.
// Exit status 0, 1 with the failing step, 77 when the browser or playwright-core is missing.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { openPlanFile, writeBigPlan } from './big-plan.mjs';
import { checkList, endScript, launchChromium, openPage, pageSettle, runSteps, scriptEnv, snapper,
         startServe } from './serve-page.mjs';

const { host, samples, outDir, chromium } = await scriptEnv(import.meta.url);

const rows = 300;
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-browser-scroll-'));
const plan = writeBigPlan(host, samples, home, rows);
const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const { page } = await openPage(browser, { viewport: { width: 1200, height: 820 } });
const settle = pageSettle(page, 30000);
let step = '';
const { failures, check: expect } = checkList(() => step);
const snap = snapper(page, outDir, 'scrolling-');
const gridRows = (s) => s.dialog.controls.find((c) => c.id === 16004).cells.map((k) => k.row).filter((r) => r > 0);
// The grid's vertical bar as its picture draws it: rectangle and thumb on the page.
async function vbar() {
  return page.evaluate(() => {
    const g = document.querySelector('#dialog g[data-ctrl-id="16004"] g.scrollbar[data-bar="vert"]');
    if (!g) return null;
    const nums = (a) => (a ? a.split(',').map(Number) : null);
    return { rect: nums(g.dataset.rect), thumb: nums(g.dataset.thumb), pos: Number(g.dataset.pos) };
  });
}

const status = await runSteps(async () => {
  step = 'open the plan';
  await page.goto(address);
  await page.click('#launch');
  await page.waitForFunction(() => state && state.mode === 'dialog');
  let s = await settle();
  const box = await page.locator('#dialog').boundingBox();
  // Picture pixels: the top window's client coordinates plus its frame and caption.
  const ox = box.x + 4, oy = box.y + 26;
  s = await openPlanFile(page, settle, s, plan);
  expect('the first row at the top', Math.min(...gridRows(s)) === 1);

  step = 'drag the thumb to the end';
  let bar = await vbar();
  if (!bar || !bar.thumb) throw new Error('the grid shows no vertical scroll bar with a thumb');
  const tx = ox + (bar.thumb[0] + bar.thumb[2]) / 2, ty = oy + (bar.thumb[1] + bar.thumb[3]) / 2;
  await page.mouse.move(tx, ty);
  await page.mouse.down();
  for (let i = 1; i <= 5; ++i) await page.mouse.move(tx, ty + i * 80);
  await page.mouse.move(tx, oy + bar.rect[3] + 50);
  await page.mouse.up();
  s = await settle();
  await snap('end');
  expect('the last row shown after the drag (rows ' + Math.min(...gridRows(s)) + '..' + Math.max(...gridRows(s)) + ')',
         Math.max(...gridRows(s)) === rows);
  bar = await vbar();
  expect('the thumb at the end of the track', bar && bar.thumb && bar.thumb[3] === bar.rect[3] - 17);

  step = 'a wheel notch';
  const grid = s.dialog.controls.find((c) => c.id === 16004);
  const top = Math.min(...gridRows(s));
  await page.mouse.move(box.x + grid.x + grid.w / 3, box.y + grid.y + grid.h / 2);
  await page.mouse.wheel(0, -100);
  s = await settle();
  expect('a notch up moves the rows by three (top ' + top + ' then ' + Math.min(...gridRows(s)) + ')',
         Math.min(...gridRows(s)) === top - 3);
  bar = await vbar();
  expect('the thumb follows the wheel', bar && bar.pos === top - 1 - 3);
  step = 'the arrow';
  await page.mouse.click(ox + bar.rect[0] + 8, oy + bar.rect[1] + 8);
  s = await settle();
  expect('the up arrow moves the rows by one', Math.min(...gridRows(s)) === top - 4);
}, () => step, snap, failures);

await endScript({ browser, server, status, folders: [home] });
