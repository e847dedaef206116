// Uploads and downloads in Chromium: a roadway CSV in GBK chosen with 选择文件… is uploaded
// at once and its note stays until the next click; chosen again, the page asks before
// replacing the roadway file (no replaces nothing, yes replaces it); the file dialog's
// 上传到此文件夹… uploads into its folder in one step; a PNG the server cannot make (no
// rsvg-convert on its PATH) and a schedule before any chart say why on the page until the
// next click, a download that works saves the file, and one after the server has ended says so; the page shows that the
// command is working while an input waits for its answer, while the command draws and
// before a big map goes in.
//
// Environment: JXTP_HOST (the program), JXTP_OUT (where screenshots go), CHROMIUM.
// Exit status 0 when every check holds, 1 naming the checks that failed; 77 (skipped) when
// the browser or playwright-core is missing and CI is not set.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { checkList, clickPicture as clickAt, endScript, launchChromium, modeWaiter, openPage, pageSettle, runSteps,
         scriptEnv, snapper, startServe } from './serve-page.mjs';

const { host, outDir, chromium } = await scriptEnv(import.meta.url);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-transfer-'));
const home = path.join(work, 'home'), made = path.join(work, 'made'), bin = path.join(work, 'bin');
for (const d of [home, path.join(home, 'sub'), made, bin]) fs.mkdirSync(d);

// A roadway CSV as a spreadsheet on a Chinese system saves it: GBK bytes, not UTF-8.
const csvText = '名称,工程量,岩性,坡度\n北翼轨道大巷,350,煤,3°\n1301切眼,120.5,岩,\n';
const csvGbk = execFileSync('iconv', ['-f', 'UTF-8', '-t', 'GBK'], { input: csvText });
const csv = path.join(work, 'roads-gbk.csv');
fs.writeFileSync(csv, csvGbk);
execFileSync(host, ['make-roadways', csv, path.join(made, 'roads-gbk.lui')]);
const wanted = fs.readFileSync(path.join(made, 'roads-gbk.lui'));

// The server with no rsvg-convert on its PATH: it cannot make a PNG.
const { server, address } = await startServe(host, home, { ...process.env, PATH: bin });
const ended = new Promise((ok) => server.on('exit', (code, signal) => ok({ code, signal })));
const browser = await launchChromium(chromium);
const { page } = await openPage(browser, { viewport: { width: 1200, height: 820 }, acceptDownloads: true });

// Hang guards only: nothing here depends on how fast the machine is.
const kWait = 15000;

let step = '';
const { failures, check } = checkList(() => step);
const snap = snapper(page, outDir, 'transfer-');
const settle = pageSettle(page, kWait);
const statusText = () => page.textContent('#status');
const transferText = () => page.textContent('#transfer');
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const uploads = [];
page.on('request', (r) => { if (r.url().includes('/api/upload')) uploads.push(r.url()); });
const lui = path.join(home, 'roads-gbk.lui');

const waitMode = modeWaiter(page, settle, kWait);
const clickPicture = (x, y) => clickAt(page, settle, x, y);
async function clickMap(x, y) {
  const box = await page.locator('#map').boundingBox();
  await page.mouse.click(box.x + x, box.y + y);
  return settle();
}
// Chooses the CSV with the toolbar's 选择文件…, answering a question with `answer` (true,
// false, or undefined for none expected); resolves with the question asked ('' for none).
async function chooseCsv(answer) {
  let asked = '';
  const onDialog = async (d) => {
    asked = d.type() + ': ' + d.message();
    if (answer) await d.accept(); else await d.dismiss();
  };
  page.once('dialog', onDialog);
  uploads.length = 0;
  const chooser = page.waitForEvent('filechooser', { timeout: kWait });
  await page.click('#pickfile');
  await (await chooser).setFiles(csv);
  // The upload, and the second after a yes, are answered before the page is idle.
  await page.waitForFunction(() => !document.getElementById('transfer').textContent.startsWith('正在上传'),
                             null, { timeout: kWait });
  await settle();
  page.off('dialog', onDialog);
  return asked;
}

async function run() {
  step = 'open the page';
  await page.goto(address);
  await waitMode('map');

  step = 'a GBK CSV chosen is uploaded at once';
  check('no question for a new file', (await chooseCsv(undefined)) === '');
  check('one upload, without replace', uploads.length === 1 && !uploads[0].includes('replace='), uploads);
  check('the roadway file is make-roadways\' own', fs.existsSync(lui) && fs.readFileSync(lui).equals(wanted));
  const note = '已上传 roads-gbk.lui';
  check('the status line says it', (await statusText()).includes(note), await statusText());
  check('no failure beside the toolbar', (await transferText()) === '', await transferText());
  await snap('uploaded');

  step = 'the note stays until the next click';
  const mapBox = await page.locator('#map').boundingBox();
  for (let i = 0; i < 5; ++i) await page.mouse.move(mapBox.x + 100 + 20 * i, mapBox.y + 100);
  await page.mouse.wheel(0, 100);
  await settle();
  await sleep(500);
  check('through moves, the wheel and time', (await statusText()).includes(note), await statusText());
  await clickMap(300, 300);
  check('gone after a click', !(await statusText()).includes(note), await statusText());

  step = 'chosen again: no replaces nothing';
  fs.writeFileSync(lui, 'mine');
  let asked = await chooseCsv(false);
  check('asked in Chinese', asked === 'confirm: roads-gbk.lui 已存在。\n要替换它吗？', asked);
  check('nothing uploaded with replace', uploads.every((u) => !u.includes('replace=1')), uploads);
  check('the file is as it was', fs.readFileSync(lui, 'utf8') === 'mine');
  check('no failure said', (await transferText()) === '', await transferText());

  step = 'chosen again: yes replaces it';
  asked = await chooseCsv(true);
  check('asked', asked.startsWith('confirm: roads-gbk.lui 已存在'), asked);
  check('uploaded again with replace', uploads.length === 2 && uploads[1].includes('replace=1'), uploads);
  check('the file is replaced', fs.readFileSync(lui).equals(wanted));
  check('the status line says it', (await statusText()).includes(note), await statusText());

  step = 'the file dialog uploads into its folder in one step';
  await page.click('#launch');
  let s = await waitMode('message');
  const ok = s.message.buttons.find((b) => b.name === '确定');
  s = await clickPicture(ok.rect[0] + ok.rect[2] / 2, ok.rect[1] + ok.rect[3] / 2);
  s = await waitMode('dialog', '计划编排');
  const open = s.dialog.controls.find((c) => c.text === '打开计划' && c.enabled);
  await clickPicture(open.x + open.w / 2, open.y + open.h / 2);
  await waitMode('file');
  await page.locator('#filelist div', { hasText: '[sub]' }).dblclick();
  await page.waitForFunction(() => state && state.file && state.file.folder === 'sub', null, { timeout: kWait });
  const plan = path.join(work, 'plan.lup');
  fs.writeFileSync(plan, 'plan bytes');
  uploads.length = 0;
  const chooser = page.waitForEvent('filechooser', { timeout: kWait });
  await page.click('#fileupload');
  await (await chooser).setFiles(plan);
  await page.waitForFunction(() => state.file.entries.some((e) => e.name === 'plan.lup'), null, { timeout: kWait });
  check('uploaded into sub', uploads.length === 1 && uploads[0].includes('folder=sub'), uploads);
  check('the file is there', fs.readFileSync(path.join(home, 'sub', 'plan.lup'), 'utf8') === 'plan bytes');
  check('the list shows it', await page.locator('#filelist div', { hasText: 'plan.lup' }).count() === 1);
  await snap('file-dialog-upload');
  await page.click('#filecancel');
  await waitMode('dialog', '计划编排');
  await page.keyboard.press('Escape');
  await waitMode('map');

  step = 'a PNG the server cannot make says why';
  await page.click('#dl-png');
  await page.waitForFunction(() => document.getElementById('transfer').className === 'failed', null, { timeout: kWait });
  let said = await transferText();
  check('said in Chinese with the server\'s reason', said.startsWith('下载 PNG 失败: ') && said.includes('rsvg-convert'), said);
  await snap('png-failed');
  await sleep(500);
  check('it stays', (await transferText()) === said, await transferText());
  await clickMap(200, 200);
  check('gone after the next click', (await transferText()) === '', await transferText());

  step = 'the schedule before a chart says why';
  await page.selectOption('#schedule-format', 'csv');
  await page.click('#dl-schedule');
  await page.waitForFunction(() => document.getElementById('transfer').className === 'failed', null, { timeout: kWait });
  said = await transferText();
  check('said in Chinese with the server\'s reason', said === '下载 进度表 (CSV) 失败: 还没有画出图表，没有进度表', said);
  await clickMap(200, 200);
  check('gone after the next click', (await transferText()) === '', await transferText());

  step = 'a download that works saves the file';
  for (const [what, name] of [['dump', 'map.json'], ['svg', 'map.svg']]) {
    const download = page.waitForEvent('download', { timeout: kWait });
    await page.click('#dl-' + what);
    const d = await download;
    check(what + ': named', d.suggestedFilename() === name, d.suggestedFilename());
    const file = path.join(work, name);
    await d.saveAs(file);
    const text = fs.readFileSync(file, 'utf8');
    check(what + ': the map', what === 'dump' ? typeof JSON.parse(text) === 'object' : text.includes('<svg'), text.slice(0, 80));
  }
  check('nothing said', (await transferText()) === '', await transferText());

  step = 'an input with no answer shows the command working';
  check('no sign while idle', !(await page.isVisible('#busy')));
  server.kill('SIGSTOP');
  let t0 = performance.now();
  try {
    await page.click('#end');
    await page.waitForFunction(() => document.getElementById('busy').style.display === 'block', null, { timeout: 1200 });
    check('shown after 300 ms', performance.now() - t0 >= 300, performance.now() - t0);
    check('in words', (await page.textContent('#busy')) === '正在处理…', await page.textContent('#busy'));
    check('a wait cursor', await page.evaluate(() => getComputedStyle(document.getElementById('map')).cursor) === 'wait');
    await snap('busy');
  } finally {
    server.kill('SIGCONT');
  }
  await page.waitForFunction(() => document.getElementById('busy').style.display === 'none', null, { timeout: kWait });
  check('the cursor is the map\'s again', await page.evaluate(() => getComputedStyle(document.getElementById('map')).cursor) === 'crosshair');

  step = 'a command running with no dialog open shows it drawing';
  await page.evaluate(() => { state = Object.assign({}, state, { running: true, mode: 'map' }); showBusy(); });
  await page.waitForFunction(() => document.getElementById('busy').style.display === 'block', null, { timeout: kWait });
  check('in words', (await page.textContent('#busy')) === '正在绘制…', await page.textContent('#busy'));
  await page.evaluate(() => { state = Object.assign({}, state, { running: true, mode: 'dialog' }); showBusy(); });
  check('not over a dialog', (await page.evaluate(() => document.getElementById('busy').style.display)) === 'none');
  await page.evaluate(() => { state = Object.assign({}, state, { running: false, mode: 'map' }); });
  await settle();

  step = 'a big map shows the sign before it goes in';
  const signFor = (bytes) => page.evaluate(async (n) => {
    await bigMapSign('x'.repeat(n));
    const shown = document.getElementById('busy').style.display === 'block' ? document.getElementById('busy').textContent : '';
    busy.mapSince = null;
    showBusy();
    return shown;
  }, bytes);
  check('1 MiB: shown', (await signFor(1 << 20)) === '正在绘制地图…');
  check('less: none', (await signFor((1 << 20) - 1)) === '');
  check('gone again', !(await page.isVisible('#busy')));

  step = 'a download after the server has ended says so';
  server.kill('SIGINT');
  await ended;
  await page.waitForFunction(() => document.body.dataset.mode === 'gone', null, { timeout: kWait });
  await page.click('#dl-dump');
  said = await transferText();
  check('said', said.startsWith('下载 数据 (JSON) 失败: ') && said.includes('连接已断开'), said);
  await snap('gone');
}

const status = await runSteps(run, () => step, snap, failures);
await endScript({ browser, server, status, folders: [work] });
