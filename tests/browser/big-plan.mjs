// Big plans for the browser scripts, made by jxtp-host itself: a plan of many empty rows
// (writeBigPlan, for the editor's scrolling and timings), and a home folder with a whole plan
// of N rows and the page's steps from opening it to the chart drawn in placement
// (makeBigHome, drawBigPlan, for the placement and map timings).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The sample team file made by `teams`, then `editor` adding the rows with the plan's caption
// bar and saving them as HOME/NAME.lup ("保存为...").
export function writeBigPlan(host, samples, home, rows, name = 'big') {
  execFileSync(host, ['--home', home, 'teams', path.join(samples, 'teams-sample.txt')], { stdio: 'ignore' });
  const lines = ['dialog "计划编排"', '  click "新建计划"'];
  for (let i = 0; i < rows; ++i) lines.push('  bar #16001 press 1');
  lines.push('  click "保存为..."',
             'save "@home/' + name + '.lup" ext "lup" name "新方案" filter "Project Files (*.lup)|*.lup|All Files (*.*)|*.*||" flags hidereadonly|overwriteprompt',
             '  click "关闭"');
  const scenario = path.join(home, name + '-plan.txt');
  fs.writeFileSync(scenario, lines.join('\n') + '\n');
  execFileSync(host, ['--home', home, 'editor', scenario], { stdio: 'ignore' });
  fs.rmSync(scenario);
  return name + '.lup';
}

// A plan of N rows (N roadways from a generated CSV, three teams, the plan saved as big.lup),
// made by a scenario that jxtp-host run plays, in a new home folder; returns its path.
export function makeBigHome(host, rows, prefix) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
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
  const t0 = performance.now();
  execFileSync(host, ['--home', home, 'run', path.join(home, 'make.txt')], { stdio: ['ignore', 'ignore', 'inherit'] });
  console.log('plan of ' + rows + ' rows made in ' + ((performance.now() - t0) / 1000).toFixed(1) + ' s');
  return home;
}

// In the plan editor whose state is `s`: a click on "打开计划" and a double click on the
// plan file `name` in the file dialog; resolves with the state once the editor is back.
export async function openPlanFile(page, settle, s, name) {
  const box = await page.locator('#dialog').boundingBox();
  const open = s.dialog.controls.find((c) => c.text === '打开计划');
  await page.mouse.click(box.x + open.x + open.w / 2, box.y + open.y + open.h / 2);
  await page.waitForFunction(() => state && state.mode === 'file');
  await page.locator('#filelist div', { hasText: name }).dblclick();
  await page.waitForFunction(() => state && state.mode === 'dialog');
  return settle();
}

// On a page just opened: launches the command, opens big.lup, and draws it (the second
// half-year); resolves with the state once the chart follows the pointer.
export async function drawBigPlan(page, settle) {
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
  let t0 = performance.now();
  await page.locator('#filelist div', { hasText: 'big.lup' }).dblclick();
  await page.waitForFunction(() => state && state.mode === 'dialog', null, { timeout: 120000 });
  await settle();
  console.log('plan opened in ' + ((performance.now() - t0) / 1000).toFixed(1) + ' s');
  await clickControl('准备绘图');
  await page.waitForFunction(() => state && state.mode === 'dialog' && state.dialog.title === '绘图设置', null, { timeout: 120000 });
  await clickControl('下半年');
  t0 = performance.now();
  await clickControl('开始绘制');
  await page.waitForFunction(() => state && state.mode === 'map' && state.status === 100, null, { timeout: 120000 });
  const s = await settle();
  console.log('drawn in ' + ((performance.now() - t0) / 1000).toFixed(1) + ' s: ' + s.objects + ' objects');
  return s;
}
