// One session of the command in Chromium, as a person does it: jxtp-host serve is started on
// a fresh home folder, the page is opened headless, and every step is mouse clicks at the
// pixels of the dialogs' pictures, keys and typed text (Chinese as an input method commits
// it). The person goes through the page's own parts: the roadway CSV saved in GBK is chosen
// and so uploaded, the editor is moved by its caption, a column widened by its header
// border, every choice clicked in the cell's dropped list (one list's thumb dragged to its
// end and back), every text typed over a selection. The dump downloaded at the end must
// equal the dump of the same steps played as a scenario (session-scenario.txt). Each step's
// screenshot is kept in out/browser/; the open list's (NN-choice-list.png) is the README's
// picture of the page, docs/serve-page.png.
//
// Environment: JXTP_HOST (the program), JXTP_SAMPLES (the samples folder), JXTP_OUT (where
// screenshots go), CHROMIUM (default /usr/bin/chromium).
// Exit status 0 when the session went through, 1 with a message naming the step otherwise;
// 77 (skipped) when the browser or playwright-core is missing and CI is not set.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { checkList, endScript, launchChromium, modeWaiter, openPage, pagePoint as picturePoint, pageSettle, runSteps,
         scriptEnv, snapper, startServe } from './serve-page.mjs';

const { here, host, samples, outDir, chromium } = await scriptEnv(import.meta.url);
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-browser-'));
const scenarioHome = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-browser-scenario-'));
const gbkDir = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-browser-gbk-'));

// ---- the server ----
const { server, address } = await startServe(host, home);

const browser = await launchChromium(chromium);
const { context, page } = await openPage(browser, { viewport: { width: 1200, height: 820 }, acceptDownloads: true });

let step = '';
const snap = snapper(page, outDir, '', true);
const { failures, expectEq } = checkList(() => step);

// ---- reading the page's state ----
const current = () => page.evaluate(() => ({ version, state }));
// Everything sent before has been played once the state shows the mark.
const settle = pageSettle(page);
const waitMode = modeWaiter(page, settle);
const controls = (s) => (s.dialog ? s.dialog.controls : []);
function control(s, pred, what) {
  const c = controls(s).find(pred);
  if (!c) throw new Error('no ' + what + ' in ' + JSON.stringify(controls(s).map((x) => x.id + ' ' + x.text)));
  return c;
}

// ---- the person's hands ----
// How long each click took to show its new picture (ms), for the figures printed at the end.
const clickTimes = [];
const pagePoint = (x, y) => picturePoint(page, x, y);
async function clickPicture(x, y) {
  const [px, py] = await pagePoint(x, y);
  const t0 = performance.now();
  await page.mouse.click(px, py);
  const s = await settle();
  clickTimes.push(performance.now() - t0);
  return s;
}
const median = (a) => { const b = [...a].sort((x, y) => x - y); return b.length ? b[Math.floor(b.length / 2)] : 0; };
const centre = (r) => [r[0] + Math.floor(r[2] / 2), r[1] + Math.floor(r[3] / 2)];
async function clickControl(text) {
  const s = (await current()).state;
  const c = control(s, (x) => x.text === text && x.enabled, 'control "' + text + '"');
  return clickPicture(c.x + Math.floor(c.w / 2), c.y + Math.floor(c.h / 2));
}
async function pressTool(barId, tool) {
  const s = (await current()).state;
  const bar = control(s, (x) => x.id === barId && x.tools, 'caption bar ' + barId);
  const t = bar.tools.find((x) => x.id === tool);
  return clickPicture(...centre(t.rect));
}
function cell(s, id, row, col) {
  const c = control(s, (x) => x.id === id && x.cells, 'cells of ' + id);
  const k = c.cells.find((x) => x.row === row && x.col === col);
  if (!k) throw new Error('cell ' + row + ',' + col + ' of ' + id + ' is not in view');
  return k;
}
function column(s, id, header) {
  const c = control(s, (x) => x.id === id && x.cells, 'cells of ' + id);
  const k = c.cells.find((x) => x.row === 0 && x.text === header);
  if (!k) throw new Error('no column "' + header + '" in ' + id);
  return k.col;
}
const focused = (s) => controls(s).find((x) => x.focus);
async function press(key, times) {
  for (let i = 0; i < (times || 1); ++i) await page.keyboard.press(key);
  return settle();
}
// Selects the focused edit's text (Ctrl+A) and types the text over it.
async function typeInto(text) {
  await press('Control+A');
  await page.keyboard.insertText(text);
  const s = await settle();
  if (focused(s) && focused(s).text !== text) throw new Error('the edit holds "' + focused(s).text + '", not "' + text + '"');
  return s;
}
// A press at a page point, moves to another with the button held, and the release.
async function dragPage(from, to) {
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  await page.mouse.move((from[0] + to[0]) / 2, (from[1] + to[1]) / 2, { steps: 4 });
  await page.mouse.move(to[0], to[1], { steps: 4 });
  await page.mouse.up();
  return settle();
}
async function clickCell(id, row, col) {
  const s = (await current()).state;
  return clickPicture(...centre(cell(s, id, row, col).rect));
}
async function gridEditor(row, col) {
  let s = await clickCell(16004, row, col);
  if (!(focused(s) && focused(s).kind === 'Edit')) s = await clickCell(16004, row, col);
  if (!(focused(s) && focused(s).kind === 'Edit')) throw new Error('cell ' + row + ',' + col + ' opens no editor');
  return s;
}
// The open drop-down list of the picture: its choices in view, and its scroll bar's
// rectangle and thumb on the page (null without one).
const shownList = () => page.evaluate(() => {
  const g = document.querySelector('#dialog svg g[data-kind="droplist"]');
  if (!g) return null;
  const shown = (el) => { const r = el.getBoundingClientRect(); return r.width > 0 && r.height > 0; };
  const items = [...g.querySelectorAll('g.item')].filter(shown).map((i) => {
    const r = i.querySelector('text').getBoundingClientRect();
    return { text: i.getAttribute('data-text'), at: [r.x + r.width / 2, r.y + r.height / 2] };
  });
  const bar = g.querySelector('g.scrollbar');
  let thumb = null, track = null;
  if (bar && bar.dataset.thumb) {
    const nums = (a) => a.split(',').map(Number);
    // Left, top, right, bottom, in the list's own pixels.
    const r = bar.getBoundingClientRect(), rect = nums(bar.dataset.rect), t = nums(bar.dataset.thumb);
    thumb = [r.x + (t[0] + t[2]) / 2 - rect[0], r.y + (t[1] + t[3]) / 2 - rect[1]];
    track = [r.y, r.y + r.height];
  }
  return { items, thumb, track };
});
// A choice taken from the cell's list, opened by the click that begins the edit: clicked
// where the list shows it.
async function gridPick(row, header, choice, scrollFirst) {
  const s = (await current()).state;
  await gridEditor(row, column(s, 16004, header));
  let list = await shownList();
  if (!list) throw new Error('the cell opens no list');
  if (scrollFirst) {
    // The list's thumb dragged to the track's end shows the last choice, and back to its
    // start the first; the list stays open.
    if (!list.thumb) throw new Error('the list of ' + header + ' shows no thumb');
    await snap('choice-list');
    const first = list.items[0].text;
    await dragPage(list.thumb, [list.thumb[0], list.track[1] + 40]);
    list = await shownList();
    expectEq('the last choice in view after the drag', list && list.items[list.items.length - 1].text, '采区轨道上山');
    await dragPage(list.thumb, [list.thumb[0], list.track[0] - 40]);
    list = await shownList();
    expectEq('the first choice in view again', list && list.items[0].text, first);
  }
  const item = list.items.find((i) => i.text === choice);
  if (!item) throw new Error('no choice "' + choice + '" in view in ' + JSON.stringify(list.items.map((i) => i.text)));
  await page.mouse.click(...item.at);
  const s2 = await settle();
  expectEq('the list closed once a choice was clicked', await shownList(), null);
  const col = column(s2, 16004, header);
  expectEq('the choice in the cell', cell(s2, 16004, row, col).text, choice);
}
async function gridEdit(row, header, text) {
  const s = (await current()).state;
  await gridEditor(row, column(s, 16004, header));
  await typeInto(text);
  await press('Enter');
}
async function gridTick(row, header) {
  const s = (await current()).state;
  await clickCell(16004, row, column(s, 16004, header));
}
async function gridOutside() {
  const s = (await current()).state;
  const g = control(s, (x) => x.id === 16004, 'grid');
  const bottom = Math.max(...g.cells.map((k) => k.rect[1] + k.rect[3]));
  await clickPicture(g.x + 2, bottom + 2);
}
// A click on a message box's button, at the middle of its rectangle in the box's picture.
async function answer(name) {
  const s = (await current()).state;
  const b = s.message && s.message.buttons.find((x) => x.name === name);
  if (!b || !b.rect) throw new Error('no button "' + name + '" in the message box');
  return clickPicture(...centre(b.rect));
}

async function run() {
  step = 'open the page';
  await page.goto(address);
  await waitMode('map');
  await snap('page');

  step = 'upload the roadway CSV, saved in GBK as a Chinese spreadsheet saves it';
  // Choosing the file uploads it.
  const gbkCsv = path.join(gbkDir, 'roadways-sample.csv');
  fs.writeFileSync(gbkCsv, execFileSync('iconv', ['-f', 'UTF-8', '-t', 'GBK', path.join(samples, 'roadways-sample.csv')]));
  const uploaded = page.waitForResponse((r) => r.url().includes('/api/upload'));
  await page.setInputFiles('#upfile', gbkCsv);
  expectEq('upload status', (await uploaded).status(), 200);
  await settle();
  expectEq('roads.lui made', fs.existsSync(path.join(home, 'roadways-sample.lui')), true);

  step = 'launch';
  await page.click('#launch');
  let s = await waitMode('message');
  expectEq('caption', s.message.caption, '队组错误');
  await snap('no-teams');
  await answer('确定');
  s = await waitMode('dialog', '计划编排');
  await snap('plan-editor');

  step = 'the plan editor moved by its caption';
  {
    const x0 = s.dialog.x, y0 = s.dialog.y;
    const grab = await pagePoint(x0 + 80, y0 - 12);
    s = await dragPage(grab, [grab[0] + 40, grab[1] + 24]);
    expectEq('the editor moved with the pointer', [s.dialog.x - x0, s.dialog.y - y0].join(','), '40,24');
  }

  step = 'three teams in 编辑队组';
  await clickControl('编辑队组');
  await waitMode('dialog', '队别管理');
  const teams = ['综掘一队', '综掘二队', '炮掘三队'];
  for (let i = 0; i < teams.length; ++i) {
    await pressTool(16000, 1);
    await clickCell(16001, i, 1);
    s = await typeInto(teams[i]);
    await press('Enter');
  }
  s = await settle();
  for (let i = 0; i < teams.length; ++i) expectEq('team ' + i, cell(s, 16001, i, 1).text, teams[i]);
  await snap('teams');
  await clickControl('保存');
  s = await waitMode('dialog', '计划编排');

  step = '载入巷道';
  await clickControl('新建计划');
  await clickControl('载入巷道');
  s = await waitMode('file');
  await snap('file-dialog');
  await page.locator('#filelist div', { hasText: 'roadways-sample.lui' }).dblclick();
  s = await waitMode('dialog', '计划编排');

  step = 'the team column widened by a drag on its header border';
  {
    const k = cell(s, 16004, 0, column(s, 16004, '组别'));
    const [bx, by] = await pagePoint(k.rect[0] + k.rect[2] - 1, k.rect[1] + Math.floor(k.rect[3] / 2));
    s = await dragPage([bx, by], [bx + 50, by]);
    const wider = cell(s, 16004, 0, column(s, 16004, '组别'));
    // Pressed a pixel inside the border: the border stands a pixel right of the pointer.
    expectEq('the column widened by the drag', wider.rect[2], k.rect[2] + 49);
  }

  step = 'four rows';
  const rows = [
    [['pick', '组别', '综掘一队'], ['pick', '工 程 名 称', '1301运输巷'], ['edit', '进度', '200']],
    [['pick', '组别', '综掘一队'], ['pick', '工 程 名 称', '1301切眼'], ['edit', '进度', '150'],
     ['pick', '平行工程', '1301运输巷']],
    [['pick', '组别', '综掘二队'], ['pick', '工 程 名 称', '北翼轨道大巷'], ['edit', '工程量', '500'],
     ['edit', '进度', '150'], ['tick', '分段']],
    [['pick', '组别', '炮掘三队'], ['pick', '工 程 名 称', '北翼运输大巷'], ['edit', '进度', '173']],
  ];
  for (let r = 0; r < rows.length; ++r) {
    await gridOutside();
    await pressTool(16001, 1);
    for (const [what, header, value] of rows[r]) {
      step = 'row ' + (r + 1) + ' ' + what + ' ' + header;
      if (what === 'pick') await gridPick(r + 1, header, value, r === 0 && header === '工 程 名 称');
      else if (what === 'edit') await gridEdit(r + 1, header, value);
      else await gridTick(r + 1, header);
    }
  }
  s = await settle();
  step = 'four rows';
  expectEq('row 4 name', cell(s, 16004, 4, column(s, 16004, '工 程 名 称')).text, '北翼运输大巷');
  await snap('rows');

  step = 'saved with 保存为...';
  await clickControl('保存为...');
  s = await waitMode('file');
  expectEq('a save dialog', s.file.open, false);
  await page.fill('#filename', 'session-plan');
  await page.click('#fileok');
  s = await waitMode('dialog', '计划编排');
  expectEq('the plan file saved', fs.existsSync(path.join(home, 'session-plan.lup')), true);

  step = 'a second save asks before replacing, and is cancelled';
  await clickControl('保存为...');
  s = await waitMode('file');
  await page.fill('#filename', 'session-plan');
  let asked = '';
  page.once('dialog', (d) => { asked = d.message(); d.dismiss(); });
  await page.click('#fileok');
  s = await settle();
  expectEq('still in the file dialog', s.mode, 'file');
  if (!asked.includes('session-plan.lup')) failures.push(step + ': no question before replacing: ' + asked);
  await page.click('#filecancel');
  s = await waitMode('dialog', '计划编排');

  step = '准备绘图';
  await clickControl('准备绘图');
  s = await waitMode('dialog', '绘图设置');
  await snap('settings');

  step = '下半年, 开始绘制';
  await clickControl('下半年');
  await clickControl('开始绘制');
  s = await waitMode('map');
  expectEq('status in placement', s.status, 100);
  const placing = await page.evaluate(() => document.getElementById('hint').style.display === 'block' &&
                                             document.getElementById('hint').textContent);
  if (!placing || !placing.includes('单击')) failures.push(step + ': no hint that a click places the chart: ' + placing);

  step = 'the chart follows the pointer';
  const map = await page.locator('#map').boundingBox();
  const mapBefore = s.map;
  for (const [x, y] of [[100, 80], [250, 200], [400, 300]]) {
    await page.mouse.move(map.x + x, map.y + y, { steps: 4 });
    await page.waitForTimeout(30);
    s = await settle();
  }
  s = await settle();
  // Moves one after another, each waited for until the page shows the chart moved.
  const t0 = performance.now();
  const count = 30;
  for (let i = 0; i < count; ++i) {
    await page.mouse.move(map.x + 400 + (i % 2 ? 7 : -7), map.y + 300);
    await page.waitForFunction(() => {
      const g = document.querySelector('#following');
      return g && state && g.dataset.transform === 'translate(' + state.follow[0] + ' ' + (-state.follow[1]) + ')' &&
        state.sync >= 0;
    });
    await settle();
  }
  const movesPerSecond = count / ((performance.now() - t0) / 1000);
  await page.mouse.move(map.x + 400, map.y + 300);
  s = await settle();
  expectEq('the map was not fetched again', s.map, mapBefore);
  const moved = await page.evaluate(() => document.querySelector('#following').dataset.transform);
  if (!moved || moved === 'translate(0 0)') failures.push(step + ': the following group did not move');
  // The layer of the following group stands moved by the offset in pixels of the view.
  const layer = await page.evaluate(() => {
    const m = new DOMMatrix(getComputedStyle(document.getElementById('following-layer')).transform);
    return [m.e, m.f];
  });
  if (!(Math.abs(layer[0] - s.follow[0] / s.view.upp) < 0.01 && Math.abs(layer[1] + s.follow[1] / s.view.upp) < 0.01))
    failures.push(step + ': the following layer stands at ' + JSON.stringify(layer) + ' for the offset ' + JSON.stringify(s.follow));
  await snap('following');

  step = 'a click places it';
  await page.mouse.down();
  await page.mouse.up();
  s = await settle();
  expectEq('status after the click', s.status, 0);
  expectEq('no placement hint once placed', await page.evaluate(() => document.getElementById('hint').style.display), 'none');
  await snap('placed');

  step = 'the dump downloaded';
  const download = page.waitForEvent('download');
  await page.click('#dl-dump');
  const file = path.join(outDir, 'session-map.json');
  await (await download).saveAs(file);
  const dump = fs.readFileSync(file, 'utf8');

  step = 'dragging pans and the wheel zooms, the pointer and the map agreeing';
  // The map point the state's view gives for a pixel of the map window, and the pixel at
  // which the page draws that point (through the SVG's own transform).
  const mapPoint = (v, px, py) => [v.x + px * v.upp, v.y - py * v.upp];
  const drawnAt = ([mx, my]) => page.evaluate(([x, y]) => {
    const svg = document.querySelector('#map svg');
    const m = svg.getScreenCTM();
    const r = document.getElementById('map').getBoundingClientRect();
    return [x * m.a + -y * m.c + m.e - r.left, x * m.b + -y * m.d + m.f - r.top];
  }, [mx, my]);
  const near = (a, b) => Math.abs(a[0] - b[0]) < 0.01 && Math.abs(a[1] - b[1]) < 0.01;
  s = await settle();
  const grabbed = mapPoint(s.view, 300, 300);
  await page.mouse.move(map.x + 300, map.y + 300);
  await page.mouse.down();
  await page.mouse.move(map.x + 360, map.y + 340, { steps: 6 });
  await page.mouse.up();
  s = await settle();
  if (!near(mapPoint(s.view, 360, 340), grabbed)) failures.push(step + ': the dragged point is not under the pointer: ' + JSON.stringify(s.view));
  const uppBefore = s.view.upp;
  const under = mapPoint(s.view, 200, 150);
  await page.mouse.move(map.x + 200, map.y + 150);
  await page.mouse.wheel(0, 100);
  s = await settle();
  expectEq('units per pixel after a wheel step down', s.view.upp, uppBefore * 1.25);
  if (!near(mapPoint(s.view, 200, 150), under)) failures.push(step + ': the zoom moved the point under the pointer');
  const drawn = await drawnAt(mapPoint(s.view, 200, 150));
  if (!near(drawn, [200, 150])) failures.push(step + ': the page draws the point under the pointer at ' + JSON.stringify(drawn));
  await snap('panned-zoomed');

  step = 'a second tab takes the session over';
  const second = await context.newPage();
  await second.goto(address);
  await second.waitForFunction(() => state && state.mode === 'map', null, { timeout: 15000 });
  await page.evaluate(() => send({ kind: 'sync', x: -1 }));
  await page.waitForFunction(() => document.body.dataset.mode === 'replaced', null, { timeout: 15000 });
  await second.evaluate(() => send({ kind: 'sync', x: 4242 }));
  await second.waitForFunction(() => state && state.sync === 4242, null, { timeout: 15000 });
  await snap('replaced');
  await second.close();

  step = 'the same steps as a scenario';
  execFileSync(host, ['make-roadways', path.join(samples, 'roadways-sample.csv'),
                      path.join(scenarioHome, 'roadways-sample.lui')]);
  execFileSync(host, ['--home', scenarioHome, 'run', path.join(here, 'session-scenario.txt')]);
  const expected = fs.readFileSync(path.join(scenarioHome, 'scenario-map.json'), 'utf8');
  const timings = await page.evaluate(() => timings);
  console.log('figures (page): input to picture, median ' + median(timings.picture).toFixed(1) + ' ms over ' +
              timings.picture.length + '; move to chart moved, median ' + median(timings.follow).toFixed(1) + ' ms over ' +
              timings.follow.length);
  console.log('figures: click to new picture, median ' + median(clickTimes).toFixed(1) + ' ms over ' +
              clickTimes.length + ' clicks; placement ' + movesPerSecond.toFixed(0) + ' moves/s (each waited for)');
  if (dump !== expected) {
    fs.writeFileSync(path.join(outDir, 'scenario-map.json'), expected);
    failures.push(step + ': the downloaded dump differs from the scenario\'s (both in ' + outDir + ')');
  }
}

const status = await runSteps(run, () => step, snap, failures);
// Ctrl-C ends the session cleanly.
await endScript({ browser, server, status, folders: [home, scenarioHome, gbkDir], clean: true });
