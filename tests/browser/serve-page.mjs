// What the browser scripts share: jxtp-host serve started on a home folder, Debian's chromium
// launched headless, and a wait until the page has played everything sent before.
import { spawn } from 'node:child_process';
import fs from 'node:fs';

// playwright-core's chromium, or the script ends: skipped (77) when the browser or
// playwright-core is missing and CI is not set, failed (1) under CI.
export async function chromiumOrSkip() {
  const skipOrFail = (why) => {
    console.error(why);
    process.exit(process.env.CI ? 1 : 77);
  };
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch (e) {
    skipOrFail('playwright-core is not installed (npm ci in tests/browser): ' + e.message);
  }
  const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
  if (!fs.existsSync(chromiumPath)) skipOrFail('no browser at ' + chromiumPath);
  return chromium;
}

// Runs a script's steps: 1 when one threw (the step named by currentStep() and a 'failed'
// screenshot kept) or a check failed (each printed), else 0.
export async function runSteps(run, currentStep, snap, failures) {
  let status = 0;
  try {
    await run();
  } catch (e) {
    console.error('step "' + currentStep() + '": ' + e.message);
    await snap('failed').catch(() => {});
    status = 1;
  }
  for (const f of failures) console.error(f);
  return failures.length ? 1 : status;
}

// Starts `host --home HOME serve` and resolves with the server and the address it prints.
export function startServe(host, home) {
  const server = spawn(host, ['--home', home, 'serve'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d;
      const m = /open (http:\/\/\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error('serve ended with ' + code)));
    setTimeout(() => reject(new Error('serve printed no address')), 10000);
  });
  return address.then((a) => ({ server, address: a }));
}

// playwright-core's chromium (passed in, so that a caller can skip when it is missing).
export function launchChromium(chromium) {
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                           headless: true, args: ['--no-sandbox', '--disable-gpu'] });
}

// A function that sends a sync mark and resolves with the page's state once the mark is
// back and the open dialog's or message box's picture is the one the state names.
export function pageSettle(page, timeout = 15000) {
  let mark = 0;
  return async function settle() {
    mark += 1;
    await page.evaluate((m) => send({ kind: 'sync', x: m }), mark);
    await page.waitForFunction((m) => state && state.sync === m, mark, { timeout });
    await page.waitForFunction(() => {
      const s = state;
      if (!s || (s.mode !== 'dialog' && s.mode !== 'message')) return true;
      const want = s.mode === 'dialog' ? s.dialog.picture : s.message.picture;
      return Number(document.getElementById('dialog').dataset.picture || -1) === want;
    }, null, { timeout });
    return page.evaluate(() => state);
  };
}
