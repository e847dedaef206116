// What the page tells a person, in Chromium: the first page says what to do first, the
// status line says the command's state in words, a caption bar's tooltip stands over the
// list below the bar, and a server that stops answering (stopped, then ended with Ctrl-C)
// is said on the page within the probe's 2 s, with a reload offered and input dropped.
//
// Environment: JXTP_HOST (the program), JXTP_OUT (where screenshots go), CHROMIUM.
// Exit status 0 when every check holds, 1 naming the checks that failed; 77 (skipped) when
// the browser or playwright-core is missing and CI is not set.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { checkList, clickPicture as clickAt, endScript, launchChromium, modeWaiter, openPage, pageSettle, runSteps,
         scriptEnv, snapper, startServe } from './serve-page.mjs';

const { host, outDir, chromium } = await scriptEnv(import.meta.url);
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-guidance-'));
const { server, address } = await startServe(host, home);
const ended = new Promise((ok) => server.on('exit', (code, signal) => ok({ code, signal })));
const browser = await launchChromium(chromium);
const { page } = await openPage(browser, { viewport: { width: 1200, height: 820 } });

// Hang guards only: nothing here depends on how fast the machine is.
const kWait = 15000;
// The page's target is 2 s; the bound checked leaves room for a loaded machine.
const kGoneBound = 8000;

let step = '';
const { failures, check } = checkList(() => step);
const snap = snapper(page, outDir, 'guidance-');
const settle = pageSettle(page, kWait);
const shownText = (id) => page.evaluate((i) => {
  const el = document.getElementById(i);
  return el && getComputedStyle(el).display !== 'none' ? el.textContent : null;
}, id);
const numbered = /状态\s*\d|步骤\s*\d/;
const chinese = /[\u4e00-\u9fff]/;

const waitMode = modeWaiter(page, settle, kWait);
const clickPicture = (x, y) => clickAt(page, settle, x, y);

// The words for each state the command can be in: [name, state, words wanted, hint wanted]
// (a hint of '' is none).
const wordCases = [
  ['first page', { mode: 'map', command: 'idle', objects: 0 }, '就绪', '启动命令'],
  ['after a command', { mode: 'map', command: 'idle', objects: 3, modified: true }, '启动命令', ''],
  ['placement', { mode: 'map', command: 'own', status: 100, step: 0, objects: 3 }, '单击即放置图表', '单击'],
  ['another command', { mode: 'map', command: 'other', status: 7, step: 2, objects: 0 }, '另一个命令', ''],
  ['a call running', { mode: 'map', command: 'own', running: true, objects: 0 }, '命令运行中', ''],
  ['dialog', { mode: 'dialog', command: 'own', status: 100, dialog: { title: '计划编排' } }, '对话框“计划编排”', ''],
  ['message box', { mode: 'message', command: 'own', message: { caption: '队组错误' } }, '消息框“队组错误”', ''],
  ['open a file', { mode: 'file', command: 'own', file: { open: true } }, '打开的文件', ''],
  ['save a file', { mode: 'file', command: 'own', file: { open: false } }, '保存的位置', ''],
];

async function run() {
  step = 'the first page';
  await page.goto(address);
  let s = await waitMode('map');
  const hint = await shownText('hint');
  check('a hint saying what to do first', hint && hint.includes('启动命令') && hint.includes('第一步'), hint);
  const status = await shownText('status');
  check('the status line in words', status && status.includes('就绪') && !numbered.test(status), status);
  check('the state says no command holds the map', s.command === 'idle', s.command);
  // The page's own controls speak Chinese: every button and link shown, and no input of the
  // browser's own (whose words are the browser's).
  const labels = await page.evaluate(() => [...document.querySelectorAll('#toolbar button, #toolbar a, #toolbar input')]
    .filter((el) => el.getClientRects().length).map((el) => el.localName === 'input' ? 'input ' + el.type : el.textContent));
  check('the toolbar in Chinese', labels.length > 0 && labels.every((t) => chinese.test(t)), labels);
  await snap('first-page');

  step = 'the words for every state';
  for (const [name, st, words, hintWanted] of wordCases) {
    const got = await page.evaluate((x) => { const g = guidance(x); return { g, line: statusLine(x, g.words) }; }, st);
    check(name + ': words', got.g.words.includes(words) && chinese.test(got.g.words), got.g.words);
    check(name + ': hint', hintWanted ? got.g.hint.includes(hintWanted) : got.g.hint === '', got.g.hint);
    check(name + ': no bare numbers', !numbered.test(got.line), got.line);
  }

  step = 'the plan editor';
  await page.click('#launch');
  s = await waitMode('message');
  const ok = s.message.buttons.find((b) => b.name === '确定');
  await clickPicture(ok.rect[0] + ok.rect[2] / 2, ok.rect[1] + ok.rect[3] / 2);
  s = await waitMode('dialog', '计划编排');
  check('no hint over a dialog', (await shownText('hint')) === null, await shownText('hint'));
  const line = await shownText('status');
  check('the status line names the dialog', line.includes('计划编排') && !numbered.test(line), line);

  step = 'a caption bar\'s tooltip over the list';
  const bar = s.dialog.controls.find((c) => c.id === 16001 && c.tools);
  const tool = bar.tools.find((t) => t.id === 1);
  const box = await page.locator('#dialog').boundingBox();
  await page.mouse.move(box.x + tool.rect[0] + 3, box.y + tool.rect[1] + 3);
  await page.mouse.move(box.x + tool.rect[0] + tool.rect[2] / 2, box.y + tool.rect[1] + tool.rect[3] / 2);
  await page.waitForFunction(() => document.querySelector('#dialog svg g[data-kind="tooltip"]'), null, { timeout: kWait });
  await settle();
  const tip = await page.evaluate(() => {
    const svg = document.querySelector('#dialog svg');
    const groups = [...svg.querySelectorAll(':scope > g.window')];
    const t = svg.querySelector(':scope > g[data-kind="tooltip"]');
    const r = t.getBoundingClientRect();
    // What a person sees at the tip's middle and near its left end is the tip.
    const seen = [[r.left + r.width / 2, r.top + r.height / 2], [r.left + 3, r.top + r.height / 2]].map(([x, y]) => {
      const el = document.elementFromPoint(x, y);
      return el && el.closest('g.window') === t;
    });
    return { text: t.dataset.text, last: groups[groups.length - 1] === t, seen };
  });
  check('the tooltip has its text', !!tip.text, tip.text);
  check('the tooltip is drawn after every window', tip.last);
  check('the tooltip is what shows where it stands', tip.seen.every((x) => x), tip.seen);
  await snap('tooltip');

  step = 'an input request that breaks on its own';
  // The browser loses the next input request once: it goes again, and nothing is said.
  let aborted = 0;
  await page.route('**/api/input*', (route) => (aborted++ === 0 ? route.abort('connectionreset') : route.continue()));
  s = await settle();
  await page.unroute('**/api/input*');
  check('the request was lost once', aborted >= 2, aborted);
  check('the page still shows the dialog', (await page.evaluate(() => document.body.dataset.mode)) === 'dialog');

  step = 'the server not answering';
  const inputs = [];
  page.on('request', (r) => { if (r.url().includes('/api/input')) inputs.push(r.url()); });
  let t0 = performance.now();
  server.kill('SIGSTOP');
  try {
    await page.waitForFunction(() => document.body.dataset.mode === 'gone', null, { timeout: kWait });
    const stalled = performance.now() - t0;
    check('said within ' + kGoneBound + ' ms', stalled < kGoneBound, Math.round(stalled));
    const said = await shownText('gone');
    check('said in Chinese', said && chinese.test(said) && said.includes('重新载入'), said);
    console.log('figures: a stopped server is said after ' + Math.round(stalled) + ' ms');
    await snap('stalled');
  } finally {
    server.kill('SIGCONT');
  }
  await page.waitForFunction(() => document.body.dataset.mode === 'dialog', null, { timeout: kWait });
  check('the notice goes once the server answers', (await shownText('gone')) === null);
  await settle();

  step = 'the server ended with Ctrl-C';
  t0 = performance.now();
  server.kill('SIGINT');
  await ended;
  await page.waitForFunction(() => document.body.dataset.mode === 'gone', null, { timeout: kWait });
  const gone = performance.now() - t0;
  check('said within ' + kGoneBound + ' ms', gone < kGoneBound, Math.round(gone));
  console.log('figures: an ended server is said after ' + Math.round(gone) + ' ms');
  const said = await shownText('gone');
  check('said in Chinese', said && chinese.test(said), said);
  const words = await page.textContent('#gonetext');
  check('no hint over the notice', (await shownText('hint')) === null, await shownText('hint'));
  check('the status line says it too', (await shownText('status')) === words, await shownText('status'));
  await snap('gone');
  // A click on the last picture and a toolbar button reach nobody: nothing is sent.
  inputs.length = 0;
  const editor = s.dialog.controls.find((c) => c.text === '编辑队组');
  await page.mouse.click(box.x + editor.x + editor.w / 2, box.y + editor.y + editor.h / 2);
  await page.click('#end', { force: true });
  await page.evaluate(() => new Promise((ok) => setTimeout(ok, 300)));
  check('no input sent', inputs.length === 0, inputs);
  check('an offer to reload', await page.isVisible('#reload'));
  const reloading = page.waitForEvent('request', { predicate: (r) => r.isNavigationRequest(), timeout: kWait });
  await page.click('#reload');
  check('the reload asks for the page again', (await reloading).url() === address, address);
}

const status = await runSteps(run, () => step, snap, failures);
await endScript({ browser, server, status, folders: [home] });
