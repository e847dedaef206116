// Typing into an edit box of a dialog in Chromium, as a person does: the drawing settings'
// "年份" holds the year; a click past its text puts the caret at the end, Ctrl+A and typing
// 2025 leave exactly "2025", a click into the text types there, a double click selects a
// word and a drag a part, Shift+Home selects back to the start, and an input method's
// composition shows at the field's caret (the page's typing box moved there and visible)
// until it is committed.
//
// Environment: JXTP_HOST (the program), JXTP_OUT (where screenshots go), CHROMIUM.
// Exit status 0 when every check held, 1 naming the step otherwise; 77 (skipped) when the
// browser or playwright-core is missing and CI is not set.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { checkList, clickPicture, endScript, launchChromium, modeWaiter, openPage, pagePoint as picturePoint,
         pageSettle, runSteps, scriptEnv, snapper, startServe } from './serve-page.mjs';

const { host, outDir, chromium } = await scriptEnv(import.meta.url);

// ---- a home with a team and a plan of one row, made by a scenario ----
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-typing-'));
fs.writeFileSync(path.join(home, 'roads.csv'), '名称,工程量,岩性,坡度,备注\n1301运输巷,300,煤,0°,\n');
execFileSync(host, ['make-roadways', path.join(home, 'roads.csv'), path.join(home, 'roads.lui')]);
fs.writeFileSync(path.join(home, 'make.txt'), [
  'launch', 'message "未找到队组配置数据\\n请先设置队组" ok', 'dialog "计划编排"', '  click "编辑队组"',
  'dialog "队别管理"', '  bar #16000 press 1', '  list #16001 click 0 1', '  type #16001/#103 "综掘一队"',
  '  key enter', '  click "保存"', '  click "新建计划"', '  click "载入巷道"', 'open "@home/roads.lui"',
  '  grid #16004 outside', '  bar #16001 press 1', '  grid #16004 pick 1 "组别" "综掘一队"',
  '  grid #16004 pick 1 "工 程 名 称" "1301运输巷"', '  grid #16004 edit 1 "进度" "150"',
  '  click "保存为..."', 'save "@home/plan.lup"', '  click "关闭"', ''].join('\n'));
execFileSync(host, ['--home', home, 'run', path.join(home, 'make.txt')], { stdio: ['ignore', 'ignore', 'inherit'] });

const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const { context, page } = await openPage(browser, { viewport: { width: 1200, height: 820 } });
const settle = pageSettle(page);
let step = '';
const snap = snapper(page, outDir, 'typing-');
const { failures, expectEq } = checkList(() => step);

const waitMode = modeWaiter(page, settle);
const waitDialog = (title) => waitMode('dialog', title);
// The page point of a pixel of the dialog.
const pagePoint = (x, y) => picturePoint(page, x, y);
const clickAt = (x, y, count) => clickPicture(page, settle, x, y, { clickCount: count || 1 });
async function clickControl(text) {
  const s = await settle();
  const c = s.dialog.controls.find((k) => k.text === text && k.enabled);
  if (!c) throw new Error('no control "' + text + '"');
  return clickAt(c.x + c.w / 2, c.y + c.h / 2);
}
// The edit right of the label "年份", as the state has it now.
function yearField(s) {
  const label = s.dialog.controls.find((c) => c.text === '年份');
  if (!label) throw new Error('no label 年份');
  const field = s.dialog.controls
    .filter((c) => c.kind === 'Edit' && c.x > label.x && Math.abs(c.y + c.h / 2 - (label.y + label.h / 2)) < 8)
    .sort((a, b) => a.x - b.x)[0];
  if (!field) throw new Error('no edit beside 年份');
  return field;
}
async function type(text) {
  await page.keyboard.insertText(text);
  return settle();
}
async function press(key) {
  await page.keyboard.press(key);
  return settle();
}

async function run() {
  step = 'open the drawing settings';
  await page.goto(address);
  await page.waitForFunction(() => state && state.mode === 'map', null, { timeout: 15000 });
  await page.click('#launch');
  await waitDialog('计划编排');
  await clickControl('打开计划');
  await page.waitForFunction(() => state && state.mode === 'file', null, { timeout: 15000 });
  await page.locator('#filelist div', { hasText: 'plan.lup' }).dblclick();
  await waitDialog('计划编排');
  await clickControl('准备绘图');
  let s = await waitDialog('绘图设置');
  let f = yearField(s);
  const year = f.text;
  if (!/^\d{4}$/.test(year)) throw new Error('the year field holds ' + JSON.stringify(year));
  const midY = f.y + Math.floor(f.h / 2);

  step = 'a click past the end of the text puts the caret there';
  s = await clickAt(f.x + f.w - 4, midY);
  f = yearField(s);
  expectEq('the field has the focus', f.focus, true);
  if (!f.caret) throw new Error('the state gives no caret for the focused field');
  const w = Math.floor(f.caret.h / 2);  // a digit's width
  const textLeft = f.caret.x - year.length * w;
  s = await type('7');
  expectEq('typed at the end', yearField(s).text, year + '7');

  step = 'Ctrl+A and 2025';
  await press('Control+a');
  s = await type('2025');
  expectEq('the year', yearField(s).text, '2025');

  step = 'a click into the text types there';
  s = await clickAt(textLeft + 2 * w + 1, midY);
  s = await type('9');
  expectEq('typed after two digits', yearField(s).text, '20925');
  s = await press('Backspace');
  expectEq('Backspace', yearField(s).text, '2025');

  step = 'a double click selects a word, typing replaces it';
  await press('Control+a');
  s = await type('20 25');
  s = await clickAt(textLeft + 3.5 * w, midY, 2);
  s = await type('30');
  expectEq('the second word replaced', yearField(s).text, '20 30');

  step = 'a drag selects a part';
  await page.mouse.move(...await pagePoint(textLeft + 1, midY));
  await page.mouse.down();
  await page.mouse.move(...await pagePoint(textLeft + 3 * w + 1, midY), { steps: 3 });
  await page.mouse.up();
  await settle();
  s = await type('19');
  expectEq('the first three characters replaced', yearField(s).text, '1930');

  step = 'End, Shift+Home and typing';
  await press('End');
  await press('Shift+Home');
  s = await type('2024');
  expectEq('the whole text replaced', yearField(s).text, '2024');

  step = 'an input method composes at the caret';
  f = yearField(s);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: '年', selectionStart: 1, selectionEnd: 1 });
  await page.waitForFunction(() => document.getElementById('ime').classList.contains('composing'), null, { timeout: 5000 });
  const [cx, cy] = await pagePoint(f.caret.x, f.caret.y);
  const ime = await page.evaluate(() => {
    const el = document.getElementById('ime');
    const r = el.getBoundingClientRect();
    return { x: r.left, y: r.top, h: r.height, value: el.value, opacity: getComputedStyle(el).opacity };
  });
  expectEq('the composition shown', ime.value, '年');
  expectEq('the box visible', ime.opacity, '1');
  if (Math.abs(ime.x - cx) > 1 || Math.abs(ime.y - cy) > 1 || Math.abs(ime.h - f.caret.h) > 1)
    failures.push(step + ': the box stands at ' + JSON.stringify(ime) + ', the caret at ' + JSON.stringify([cx, cy, f.caret.h]));
  await snap('composing');
  await cdp.send('Input.insertText', { text: '年' });
  s = await settle();
  const after = await page.evaluate(() => {
    const el = document.getElementById('ime');
    return { composing: el.classList.contains('composing'), opacity: getComputedStyle(el).opacity, value: el.value };
  });
  expectEq('hidden again', JSON.stringify(after), JSON.stringify({ composing: false, opacity: '0', value: '' }));
  expectEq('the committed text in the field', yearField(s).text, '2024年');
  expectEq('the caret after it', yearField(s).caret.x, f.caret.x + 2 * w);
}

const status = await runSteps(run, () => step, () => snap('failed'), failures);
await endScript({ browser, server, status, folders: [home] });
