// Every part of a dialog is reached in a small window, and the page's file dialog answers
// the keys, in Chromium at 1024 x 600: a message box is moved by its caption bar and answered
// at its new place; the plan editor's buttons below the stage are reached
// by dragging its caption bar and scrolling the stage, and "关闭" is clicked there; the file
// dialog of "打开计划" opens with the focus in its name field, the arrow keys move its
// selection with the name following, Esc cancels it, and a name written in UTF-8 by another
// program shows as it is written.
//
// Environment: JXTP_HOST (the program), JXTP_OUT (where screenshots go), CHROMIUM.
// Exit status 0 when every check holds, 1 naming the checks that failed; 77 (skipped) when
// the browser or playwright-core is missing and CI is not set.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { checkList, endScript, launchChromium, modeWaiter, openPage, pagePoint as picturePoint, pageSettle, runSteps,
         scriptEnv, snapper, startServe } from './serve-page.mjs';

const { host, outDir, chromium } = await scriptEnv(import.meta.url);
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-reach-'));
// Node writes file names in UTF-8: these are names another program made.
fs.writeFileSync(path.join(home, '巷道.lup'), 'x');
fs.writeFileSync(path.join(home, 'a.lup'), 'x');
fs.mkdirSync(path.join(home, 'sub'));
const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const { page } = await openPage(browser, { viewport: { width: 1024, height: 600 } });

// A hang guard only: nothing here depends on how fast the machine is.
const kWait = 15000;

let step = '';
const { failures, check } = checkList(() => step);
const snap = snapper(page, outDir, 'reach-');
const settle = pageSettle(page, kWait);
const waitMode = modeWaiter(page, settle, kWait);
// The page point of a screen pixel of the open dialog in the state s.
async function pagePoint(s, x, y) {
  const [px, py] = await picturePoint(page, x, y, s);
  return { x: px, y: py };
}
const control = (s, text) => s.dialog.controls.find((c) => c.text === text);
const stageBox = () => page.locator('#stage').boundingBox();
async function openEditor(dragBox) {
  await page.click('#launch');
  let s = await waitMode('message');
  const ok = s.message.buttons.find((b) => b.name === '确定');
  let box = await page.locator('#dialog').boundingBox();
  if (dragBox) {
    // The message box's caption bar dragged: the box moves and is still open.
    const bar = await page.evaluate(() => {
      const r = document.querySelector('#dialog svg g.caption > rect').getBBox();
      return { x: r.x + 30, y: r.y + r.height / 2 };
    });
    await page.mouse.move(box.x + bar.x, box.y + bar.y);
    await page.mouse.down();
    await page.mouse.move(box.x + bar.x + 80, box.y + bar.y + 50, { steps: 5 });
    await page.mouse.up();
    s = await settle();
    const moved = await page.locator('#dialog').boundingBox();
    check('the message box moved with the pointer', moved.x === box.x + 80 && moved.y === box.y + 50, [box, moved]);
    check('the message box is still open', s.mode === 'message', s.mode);
    box = moved;
  }
  await page.mouse.click(box.x + ok.rect[0] + ok.rect[2] / 2, box.y + ok.rect[1] + ok.rect[3] / 2);
  return waitMode('dialog', '计划编排');
}
async function clickControl(s, text) {
  const c = control(s, text);
  const p = await pagePoint(s, c.x + c.w / 2, c.y + c.h / 2);
  await page.mouse.click(p.x, p.y);
}

async function run() {
  step = 'the plan editor in a small window';
  await page.goto(address);
  await waitMode('map');
  let s = await openEditor(true);
  let stage = await stageBox();
  const close = control(s, '关闭');
  check('关闭 lies below the stage at first', close && close.y + close.h > stage.height, [close, stage]);
  await snap('editor');

  step = 'the caption dragged';
  const x0 = s.dialog.x, y0 = s.dialog.y;
  const grab = await pagePoint(s, x0 + 60, y0 - 12);
  await page.mouse.move(grab.x, grab.y);
  await page.mouse.down();
  // Off the picture too: the moves and the release still reach the dialog.
  await page.mouse.move(grab.x + 60, grab.y + 20, { steps: 4 });
  await page.mouse.move(grab.x + 120, grab.y + 30, { steps: 4 });
  await page.mouse.up();
  s = await settle();
  check('the dialog moved with the pointer', s.dialog.x === x0 + 120 && s.dialog.y === y0 + 30, [s.dialog.x, s.dialog.y]);
  const left = await page.evaluate(() => document.getElementById('dialog').style.left);
  check('the picture stands at the new place', left === s.dialog.at[0] + 'px', [left, s.dialog.at]);
  await snap('dragged');

  step = 'the stage scrolled';
  // The wheel over a part of the dialog that does not scroll scrolls the stage.
  const over = await pagePoint(s, s.dialog.x + 200, s.dialog.y - 12);
  await page.mouse.move(over.x, over.y);
  for (let i = 0; i < 10; ++i) await page.mouse.wheel(0, 120);
  await page.waitForFunction(() => document.getElementById('stage').scrollTop > 0, null, { timeout: kWait });
  await page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => ok())));
  s = await settle();
  check('the wheel moved no control of the dialog', s.dialog.x === x0 + 120, s.dialog.x);
  stage = await stageBox();
  const c = control(s, '关闭');
  const p = await pagePoint(s, c.x + c.w / 2, c.y + c.h / 2);
  check('关闭 is in view now', p.y > stage.y && p.y < stage.y + stage.height && p.x < stage.x + stage.width, [p, stage]);
  await snap('scrolled');
  await page.mouse.click(p.x, p.y);
  s = await waitMode('map');
  check('关闭 closed the editor', s.mode === 'map', s.mode);

  step = 'the file dialog\'s keys';
  s = await openEditor();
  await clickControl(s, '打开计划');
  s = await waitMode('file');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'filename', null, { timeout: kWait });
  const names = s.file.entries.map((e) => e.name);
  check('the UTF-8 name in the list', names.includes('巷道.lup'), names);
  const listed = await page.evaluate(() => [...document.querySelectorAll('#filelist div')].map((d) => d.textContent));
  check('the UTF-8 name shown as written', listed.includes('巷道.lup'), listed);
  await page.keyboard.press('ArrowDown');
  const first = await page.evaluate(() => [document.querySelector('#filelist div.sel')?.dataset.name, $('filename').value]);
  check('Down selects the first entry, the name following', first[0] === s.file.entries[0].name && first[1] === first[0], first);
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowUp');
  const second = await page.evaluate(() => [document.querySelector('#filelist div.sel')?.dataset.name, $('filename').value]);
  check('Down, Down, Up: the second entry', second[0] === s.file.entries[1].name && second[1] === second[0], second);
  await snap('file-dialog');
  await page.keyboard.press('Escape');
  s = await waitMode('dialog', '计划编排');
  check('Esc cancelled the file dialog', s.mode === 'dialog', s.mode);

  step = 'a folder opened by Enter, left by Backspace';
  await clickControl(s, '打开计划');
  s = await waitMode('file');
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'filename', null, { timeout: kWait });
  await page.fill('#filename', 'sub');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => state.mode === 'file' && state.file.folder === 'sub', null, { timeout: kWait });
  await page.fill('#filename', '');
  await page.keyboard.press('Backspace');
  await page.waitForFunction(() => state.mode === 'file' && state.file.folder === '', null, { timeout: kWait });
  await page.keyboard.press('Escape');
  await waitMode('dialog', '计划编排');
}

const status = await runSteps(run, () => step, snap, failures);
await endScript({ browser, server, status, folders: [home] });
