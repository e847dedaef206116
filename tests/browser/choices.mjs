// The plan editor's choice cells and narrow columns in Chromium: a click on a "组别" cell
// drops its list of teams over the dialog, a click on a team takes it, the cell's arrow
// closes and opens the list, the wheel scrolls nothing away, a cut team name shows whole in
// a tip while the pointer rests on it, and a drag of the column's header border widens it.
// The open list's screenshot goes to out/browser/choices-list.png.
//
// Environment: JXTP_HOST (the program), JXTP_SAMPLES (the samples folder), JXTP_OUT (where
// screenshots go), CHROMIUM. Exit status 0 when every check holds, 1 naming the checks that
// failed; 77 (skipped) when the browser or playwright-core is missing and CI is not set.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { checkList, clickPicture as clickAt, endScript, launchChromium, modeWaiter, openPage, pageSettle, runSteps,
         scriptEnv, snapper, startServe } from './serve-page.mjs';

const { host, samples, outDir, chromium } = await scriptEnv(import.meta.url);
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-choices-'));
const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const { page } = await openPage(browser, { viewport: { width: 1200, height: 820 } });

let step = '';
const { failures, check } = checkList(() => step);
const snap = snapper(page, outDir, 'choices-');
const settle = pageSettle(page);
const current = () => page.evaluate(() => state);
const waitMode = modeWaiter(page, settle);
function control(s, pred, what) {
  const c = (s.dialog ? s.dialog.controls : []).find(pred);
  if (!c) throw new Error('no ' + what);
  return c;
}
const centre = (r) => [r[0] + Math.floor(r[2] / 2), r[1] + Math.floor(r[3] / 2)];
const clickPicture = (x, y) => clickAt(page, settle, x, y);
async function clickControl(text) {
  const c = control(await current(), (x) => x.text === text && x.enabled, 'control "' + text + '"');
  return clickPicture(c.x + Math.floor(c.w / 2), c.y + Math.floor(c.h / 2));
}
async function pressTool(barId, tool) {
  const bar = control(await current(), (x) => x.id === barId && x.tools, 'caption bar ' + barId);
  return clickPicture(...centre(bar.tools.find((x) => x.id === tool).rect));
}
function cell(s, id, row, col) {
  const k = control(s, (x) => x.id === id && x.cells, 'cells of ' + id).cells.find((x) => x.row === row && x.col === col);
  if (!k) throw new Error('cell ' + row + ',' + col + ' of ' + id + ' is not in view');
  return k;
}
function column(s, header) {
  return control(s, (x) => x.id === 16004 && x.cells, 'the grid').cells.find((x) => x.row === 0 && x.text === header).col;
}
async function clickCell(id, row, col) { return clickPicture(...centre(cell(await current(), id, row, col).rect)); }
async function press(key) { await page.keyboard.press(key); return settle(); }
async function typeInto(text) {
  await press('End');
  await page.keyboard.insertText(text);
  return settle();
}
// The picture's drop-down list: its choices and the highlighted one, or null.
const shownList = () => page.evaluate(() => {
  const g = document.querySelector('#dialog svg g[data-kind="droplist"]');
  if (!g) return null;
  return { items: [...g.querySelectorAll('g.item')].map((i) => i.getAttribute('data-text')),
           selected: g.getAttribute('data-selected') };
});
const shownTip = () => page.evaluate(() => {
  const g = document.querySelector('#dialog svg g[data-kind="titletip"]');
  return g ? g.querySelector('text').textContent : null;
});
// The page pixels of the middle of a choice's row in the picture.
const choiceAt = (text) => page.evaluate((t) => {
  const i = [...document.querySelectorAll('#dialog svg g[data-kind="droplist"] g.item')]
    .find((x) => x.getAttribute('data-text') === t);
  if (!i) return null;
  const r = i.querySelector('text').getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
}, text);

const teams = ['综掘一队', '综掘二队', '炮掘三队'];

async function run() {
  step = 'the plan editor with three teams and the roadways';
  await page.goto(address);
  await waitMode('map');
  // Choosing the file uploads it.
  const uploaded = page.waitForResponse((r) => r.url().includes('/api/upload'));
  await page.setInputFiles('#upfile', path.join(samples, 'roadways-sample.csv'));
  await uploaded;
  await settle();
  await page.click('#launch');
  let s = await waitMode('message');
  const ok = s.message.buttons.find((x) => x.name === '确定');
  await clickPicture(...centre(ok.rect));
  await waitMode('dialog', '计划编排');
  await clickControl('编辑队组');
  await waitMode('dialog', '队别管理');
  for (let i = 0; i < teams.length; ++i) {
    await pressTool(16000, 1);
    await clickCell(16001, i, 1);
    await typeInto(teams[i]);
    await press('Enter');
  }
  await clickControl('保存');
  await waitMode('dialog', '计划编排');
  await clickControl('新建计划');
  await clickControl('载入巷道');
  await waitMode('file');
  await page.locator('#filelist div', { hasText: 'roadways-sample.lui' }).dblclick();
  s = await waitMode('dialog', '计划编排');
  await pressTool(16001, 1);
  s = await settle();
  const team = column(s, '组别');

  step = 'a click on a 组别 cell drops its list';
  await clickCell(16004, 1, team);
  check('no list on the first click', (await shownList()) === null);
  await clickCell(16004, 1, team);
  let list = await shownList();
  check('the teams listed', list && JSON.stringify(list.items) === JSON.stringify(teams), list);
  await snap('list');

  step = 'a click on a team takes it';
  const at = await choiceAt('综掘二队');
  check('the team is in the picture', at !== null);
  if (at) await page.mouse.click(at[0], at[1]);
  s = await settle();
  check('the list is gone', (await shownList()) === null);
  check('the cell holds the team', cell(s, 16004, 1, team).text === '综掘二队', cell(s, 16004, 1, team).text);

  step = 'the arrow closes and opens the list';
  await clickCell(16004, 1, team);
  list = await shownList();
  check('open again, the cell\'s team highlighted', list && list.selected === '1', list);
  const r = cell(await current(), 16004, 1, team).rect;
  const arrow = [r[0] + r[2] - 8, r[1] + Math.floor(r[3] / 2)];
  await clickPicture(...arrow);
  check('closed by the arrow', (await shownList()) === null);
  await clickPicture(...arrow);
  check('opened by the arrow', (await shownList()) !== null);
  await press('ArrowDown');
  await press('Escape');
  s = await settle();
  check('Esc takes nothing', cell(s, 16004, 1, team).text === '综掘二队', cell(s, 16004, 1, team).text);
  check('Esc closes the list', (await shownList()) === null);

  step = 'the pointer resting on the cut team shows it whole';
  const box = await page.locator('#dialog').boundingBox();
  const c = cell(s, 16004, 1, team).rect;
  await page.mouse.move(box.x + c[0] + 4, box.y + c[1] + Math.floor(c[3] / 2));
  await settle();
  await page.waitForFunction(() => document.querySelector('#dialog svg g[data-kind="titletip"]'), null, { timeout: 15000 })
    .catch(() => {});
  check('the tip shows the team', (await shownTip()) === '综掘二队', await shownTip());
  await snap('tip');

  step = 'a drag of the header border widens the column';
  s = await current();
  const head = cell(s, 16004, 0, team).rect;
  const y = box.y + head[1] + Math.floor(head[3] / 2);
  const x = box.x + head[0] + head[2] - 1;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + 30, y, { steps: 3 });
  await page.mouse.move(x + 60, y, { steps: 3 });
  await page.mouse.up();
  s = await settle();
  const wider = cell(s, 16004, 0, team).rect;
  // The border follows the pointer, pressed a pixel inside it.
  check('the border where the pointer let go', wider[2] === head[2] + 59, [head[2], wider[2]]);
  check('no tip left behind', (await shownTip()) === null);
  const c2 = cell(s, 16004, 1, team).rect;
  await page.mouse.move(box.x + c2[0] + 4, box.y + c2[1] + Math.floor(c2[3] / 2));
  await settle();
  check('the whole team shows: no tip', (await shownTip()) === null, await shownTip());
  await snap('wider');

  step = 'the wheel scrolls the list, also where it lies over other controls';
  for (let i = 0; i < 20; ++i) await pressTool(16001, 1);
  s = await settle();
  const grid = control(s, (x) => x.id === 16004 && x.cells, 'the grid');
  const last = Math.max(...grid.cells.map((k) => k.row));
  await clickCell(16004, last, column(s, '工 程 名 称'));
  await clickCell(16004, last, column(s, '工 程 名 称'));
  const listBox = await page.evaluate(() => {
    const g = document.querySelector('#dialog svg g[data-kind="droplist"]');
    if (!g) return null;
    const r = g.querySelector('rect').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, top: g.getAttribute('data-top'), count: g.getAttribute('data-count') };
  });
  check('a list of more choices than it shows', listBox && Number(listBox.count) > 8, listBox);
  if (listBox) {
    const gridBottom = box.y + grid.y + grid.h;
    check('the list reaches below the grid', listBox.y + listBox.h > gridBottom + 10, [listBox, gridBottom]);
    await page.mouse.move(listBox.x + listBox.w / 2, Math.max(gridBottom + 5, listBox.y + listBox.h - 10));
    await page.mouse.wheel(0, 100);
    await settle();
    const top = await page.evaluate(() => {
      const g = document.querySelector('#dialog svg g[data-kind="droplist"]');
      return g ? g.getAttribute('data-top') : null;
    });
    check('scrolled down, still open', top !== null && Number(top) > 0, top);
    await snap('wheel');
  }
  await press('Escape');
}

const status = await runSteps(run, () => step, snap, failures);
await endScript({ browser, server, status, folders: [home], clean: true });
