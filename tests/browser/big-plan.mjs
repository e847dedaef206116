// A plan of many empty rows written into a home folder by jxtp-host itself: the sample team
// file made by `teams`, then `editor` adding the rows with the plan's caption bar and saving
// them as HOME/NAME.lup ("保存为...").
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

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
