// What the browser scripts share: the environment they read, jxtp-host serve started on a
// home folder, Debian's chromium launched headless with a page on it, a wait until the page
// has played everything sent before, clicks at the pixels of the open picture, the list of
// failed checks and the screenshots.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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

// The environment of the script at `scriptUrl` (its import.meta.url): JXTP_HOST (the program),
// JXTP_SAMPLES (default the samples folder), JXTP_OUT (where screenshots go, default
// out/browser; made here) and chromium (skipped or failed as chromiumOrSkip says). Without
// JXTP_HOST the script ends with 2.
export async function scriptEnv(scriptUrl) {
  const here = path.dirname(fileURLToPath(scriptUrl));
  const host = process.env.JXTP_HOST;
  const samples = process.env.JXTP_SAMPLES || path.join(here, '../../samples');
  const outDir = process.env.JXTP_OUT || path.join(here, '../../out/browser');
  const chromium = await chromiumOrSkip();
  if (!host) { console.error('JXTP_HOST is not set'); process.exit(2); }
  fs.mkdirSync(outDir, { recursive: true });
  return { here, host, samples, outDir, chromium };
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

// Starts `host --home HOME serve` (in the environment `env`, default this process's) and
// resolves with the server and the address it prints.
export function startServe(host, home, env = process.env) {
  const server = spawn(host, ['--home', home, 'serve'], { stdio: ['ignore', 'pipe', 'inherit'], env });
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

// Ends the server with Ctrl-C (woken first, should a step have stopped it), unless it has
// ended already, and resolves with how it ended: { code, signal }.
export function stopServe(server) {
  if (server.exitCode !== null || server.signalCode !== null)
    return Promise.resolve({ code: server.exitCode, signal: server.signalCode });
  const ended = new Promise((ok) => server.on('exit', (code, signal) => ok({ code, signal })));
  server.kill('SIGCONT');
  server.kill('SIGINT');
  return ended;
}

// Ends the server with Ctrl-C and resolves with 0 when it ended cleanly (exit code 0), else
// with 1, saying how it ended.
export async function stopServeCleanly(server) {
  const end = await stopServe(server);
  if (end.code === 0) return 0;
  console.error('serve ended with ' + JSON.stringify(end) + ' after Ctrl-C');
  return 1;
}

// playwright-core's chromium (passed in, so that a caller can skip when it is missing).
export function launchChromium(chromium) {
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                           headless: true, args: ['--no-sandbox', '--disable-gpu'] });
}

// A page in a context of its own with the options given (viewport, acceptDownloads...),
// whose script errors are printed; resolves with the context and the page.
export async function openPage(browser, options) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  return { context, page };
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

// A function waitMode(mode, title) that waits until the state is in the mode (and, given a
// title, shows the dialog of that title), then resolves with the settled state.
export function modeWaiter(page, settle, timeout = 15000) {
  return async function waitMode(mode, title) {
    await page.waitForFunction(([m, t]) => state && state.mode === m && (!t || (state.dialog && state.dialog.title === t)),
                               [mode, title || ''], { timeout });
    return settle();
  };
}

// The page point [x, y] of a pixel the state `s` (default the page's own now) names: a
// dialog's pixels are the screen's, with its picture standing at state.dialog.at; a message
// box's are its picture's own.
export async function pagePoint(page, x, y, s) {
  const box = await page.locator('#dialog').boundingBox();
  const st = s || (await page.evaluate(() => state));
  const at = st && st.mode === 'dialog' && st.dialog.at ? st.dialog.at : [0, 0];
  return [box.x + x - at[0], box.y + y - at[1]];
}

// A click (options as the mouse's: clickCount 2 for a double click) at a pixel of the open
// picture; resolves with the settled state.
export async function clickPicture(page, settle, x, y, options) {
  await page.mouse.click(...(await pagePoint(page, x, y)), options);
  return settle();
}

// The list of failed checks of a script, each named by the step currentStep() gives:
// check(what, ok, got) fails when ok is false (showing got, when given), expectEq(what, got,
// want) when got is not want.
export function checkList(currentStep) {
  const failures = [];
  const check = (what, ok, got) => {
    if (!ok) failures.push(currentStep() + ': ' + what + (got === undefined ? '' : ': ' + JSON.stringify(got)));
  };
  const expectEq = (what, got, want) => {
    if (got !== want) failures.push(currentStep() + ': ' + what + ': got ' + JSON.stringify(got) + ', want ' + JSON.stringify(want));
  };
  return { failures, check, expectEq };
}

// A function snap(name) that keeps the page's screenshot as OUT/PREFIXNAME.png; with
// numbered, as OUT/NN-NAME.png, NN counting the screenshots from 01.
export function snapper(page, outDir, prefix, numbered = false) {
  let shot = 0;
  return (name) => {
    shot += 1;
    const file = numbered ? String(shot).padStart(2, '0') + '-' + name : prefix + name;
    return page.screenshot({ path: path.join(outDir, file + '.png') });
  };
}

// Ends a script with `status`: the browser closed, the server ended with Ctrl-C (with
// `clean`, a server that does not end with 0 fails the script), the folders removed, and the
// closing line that ctest reads printed.
export async function endScript({ browser, server, status, folders, clean = false }) {
  await browser.close();
  if (clean) {
    if (await stopServeCleanly(server)) status = 1;
  } else {
    await stopServe(server);
  }
  for (const f of folders) fs.rmSync(f, { recursive: true, force: true });
  console.log(status === 0 ? '1 passed, 0 failed' : '0 passed, 1 failed');
  process.exit(status);
}
