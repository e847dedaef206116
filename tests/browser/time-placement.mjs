// A timed run outside the tests: placement of a chart of N rows (default 2000) in the
// browser, end to end. A scenario played by jxtp-host run makes the home folder: N roadways
// from a generated CSV, three teams, and a plan of N rows saved as big.lup. Then jxtp-host
// serve runs on that home, the page opens the plan in the editor, starts the drawing, and
// the pointer moves over the map: first each move waited for until the page shows the chart
// moved, then moves at the browser's pace for three seconds. Moves per second are printed.
//   JXTP_HOST=build/release/bin/jxtp-host node time-placement.mjs [N]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { launchChromium, pageSettle, startServe } from './serve-page.mjs';

const rows = Number(process.argv[2] || 2000);
const host = process.env.JXTP_HOST;
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'jxtp-time-placement-'));
const names = Array.from({ length: rows }, (_, i) => '巷道' + String(i + 1).padStart(4, '0'));
fs.writeFileSync(path.join(home, 'big.csv'),
                 '名称,工程量,岩性,坡度,备注\n' + names.map((n) => n + ',300,煤,0°,\n').join(''));
execFileSync(host, ['make-roadways', path.join(home, 'big.csv'), path.join(home, 'big.lui')]);
const teams = ['综掘一队', '综掘二队', '炮掘三队'];
let scenario = 'launch\nmessage "未找到队组配置数据\\n请先设置队组" ok\ndialog "计划编排"\n  click "编辑队组"\n' +
               'dialog "队别管理"\n';
teams.forEach((t, i) => {
  scenario += '  bar #16000 press 1\n  list #16001 click ' + i + ' 1\n  type #16001/#103 "' + t + '"\n  key enter\n';
});
scenario += '  click "保存"\n  click "新建计划"\n  click "载入巷道"\nopen "@home/big.lui"\n';
names.forEach((n, i) => {
  scenario += '  grid #16004 outside\n  bar #16001 press 1\n' +
              '  grid #16004 pick ' + (i + 1) + ' "组别" "' + teams[i % 3] + '"\n' +
              '  grid #16004 pick ' + (i + 1) + ' "工 程 名 称" "' + n + '"\n' +
              '  grid #16004 edit ' + (i + 1) + ' "进度" "150"\n';
});
scenario += '  click "保存为..."\nsave "@home/big.lup"\n  click "关闭"\n';
fs.writeFileSync(path.join(home, 'make.txt'), scenario);
let t0 = performance.now();
execFileSync(host, ['--home', home, 'run', path.join(home, 'make.txt')], { stdio: ['ignore', 'ignore', 'inherit'] });
console.log('plan of ' + rows + ' rows made in ' + ((performance.now() - t0) / 1000).toFixed(1) + ' s');

const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const page = await browser.newPage({ viewport: { width: 1200, height: 820 } });
await page.goto(address);
const settle = pageSettle(page, 120000);
async function click(x, y) {
  const box = await page.locator('#dialog').boundingBox();
  await page.mouse.click(box.x + x, box.y + y);
  return settle();
}
async function clickControl(text) {
  const s = await settle();
  const c = s.dialog.controls.find((k) => k.text === text && k.enabled);
  if (!c) throw new Error('no ' + text);
  return click(c.x + c.w / 2, c.y + c.h / 2);
}
await page.click('#launch');
await page.waitForFunction(() => state && state.mode === 'dialog', null, { timeout: 15000 });
await clickControl('打开计划');
await page.waitForFunction(() => state && state.mode === 'file');
t0 = performance.now();
await page.locator('#filelist div', { hasText: 'big.lup' }).dblclick();
await page.waitForFunction(() => state && state.mode === 'dialog', null, { timeout: 120000 });
await settle();
console.log('plan opened in ' + ((performance.now() - t0) / 1000).toFixed(1) + ' s');
await clickControl('准备绘图');
await page.waitForFunction(() => state && state.mode === 'dialog' && state.dialog.title === '绘图设置', null, { timeout: 120000 });
await clickControl('下半年');
t0 = performance.now();
const before = await clickControl('开始绘制');
await page.waitForFunction(() => state && state.mode === 'map' && state.status === 100, null, { timeout: 120000 });
let s = await settle();
console.log('drawn in ' + ((performance.now() - t0) / 1000).toFixed(1) + ' s: ' + s.objects + ' objects' +
            (before ? '' : ''));
const map = await page.locator('#map').boundingBox();
await page.mouse.move(map.x + 400, map.y + 300);
s = await settle();
const mapVersion = s.map;

// Each move waited for until the page shows the chart moved.
const count = 60;
t0 = performance.now();
for (let i = 0; i < count; ++i) {
  await page.mouse.move(map.x + 400 + (i % 2 ? 9 : -9), map.y + 300 + (i % 3));
  await settle();
  await page.waitForFunction(() => {
    const g = document.querySelector('#following');
    return g && g.dataset.transform === 'translate(' + state.follow[0] + ' ' + (-state.follow[1]) + ')';
  });
}
const waited = count / ((performance.now() - t0) / 1000);

// Moves at the browser's pace: a pointer move at every frame for three seconds; the page
// coalesces them, and the moves shown are counted.
const shownBefore = await page.evaluate(() => timings.follow.length);
const free = await page.evaluate(() => new Promise((ok) => {
  const el = document.getElementById('map');
  const r = el.getBoundingClientRect();
  const start = performance.now();
  let i = 0;
  const step = () => {
    i += 1;
    el.dispatchEvent(new MouseEvent('mousemove', { bubbles: true, clientX: r.left + 300 + (i % 40) * 3,
                                                   clientY: r.top + 250 + (i % 17) }));
    if (performance.now() - start < 3000) requestAnimationFrame(step);
    else ok({ sent: i, seconds: (performance.now() - start) / 1000 });
  };
  requestAnimationFrame(step);
}));
await settle();
const shown = (await page.evaluate(() => timings.follow.length)) - shownBefore;
const follow = (await page.evaluate(() => timings.follow)).slice(shownBefore).sort((a, b) => a - b);
s = await settle();
console.log('rows ' + rows + ', objects ' + s.objects + (s.map === mapVersion ? '' : ' (the map was fetched again!)') +
            ': ' + waited.toFixed(1) + ' moves/s each waited for; at the browser\'s pace ' +
            (shown / free.seconds).toFixed(1) + ' moves/s shown of ' + (free.sent / free.seconds).toFixed(0) +
            ' pointer moves/s, move to chart moved median ' + (follow.length ? follow[Math.floor(follow.length / 2)].toFixed(1) : '-') + ' ms');
await browser.close();
server.kill('SIGINT');
await new Promise((ok) => server.on('exit', ok));
fs.rmSync(home, { recursive: true, force: true });
