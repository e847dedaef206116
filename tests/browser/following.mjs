// The chart follows the pointer in the page, in Chromium: during placement the following
// layer stands at the pointer as soon as the pointer moves, before any state comes back;
// after a burst of moves, a click places the chart at the click's position (the map dump's
// objects moved by the pointer's offset) and where the page showed it; the map holds the
// objects in view, in their order, with the map SVG's fonts, as the view pans.
//
// Environment: JXTP_HOST (the program), JXTP_OUT (where screenshots go), CHROMIUM.
// Exit status 0 when every check holds, 1 naming the checks that failed; 77 (skipped) when
// the browser or playwright-core is missing and CI is not set.
import fs from 'node:fs';

import { drawBigPlan, makeBigHome } from './big-plan.mjs';
import { checkList, endScript, launchChromium, openPage, pageSettle, runSteps, scriptEnv, snapper,
         startServe } from './serve-page.mjs';

const { host, outDir, chromium } = await scriptEnv(import.meta.url);
const home = makeBigHome(host, 30, 'jxtp-following-');
const { server, address } = await startServe(host, home);
const browser = await launchChromium(chromium);
const { page } = await openPage(browser, { viewport: { width: 1200, height: 820 } });

const kWait = 15000;  // hang guard only
let step = '';
const { failures, check } = checkList(() => step);
const snap = snapper(page, outDir, 'following-');
const settle = pageSettle(page, kWait);
const near = (a, b, d = 0.5) => Math.abs(a - b) <= d;

// The reference: a text of the chart whose words appear once, nearest the pointer; its box
// on the page and its anchor in the map dump.
const kReference = '序号';
const shownBox = (where) => page.evaluate(([sel, words]) => {
  const t = Array.from(document.querySelectorAll(sel + ' text')).find((e) => e.textContent === words);
  if (!t) return null;
  const r = t.getBoundingClientRect();
  return { x: r.x, y: r.y, w: r.width, h: r.height };
}, [where, kReference]);
const dumpAnchor = async () => {
  const dump = await page.evaluate(async () => (await fetch(api('download', '&what=dump'))).json());
  const t = dump.objects.filter((o) => o.text === kReference);
  return t.length === 1 ? { at: t[0].position, committed: t[0].committed } : null;
};

async function run() {
  step = 'the chart drawn, following the pointer';
  await page.goto(address);
  await drawBigPlan(page, settle);
  const map = await page.locator('#map').boundingBox();
  await page.mouse.move(map.x + 300, map.y + 200);
  const s0 = await settle();
  let s = s0;
  const v = s.view;
  const box0 = await shownBox('#following-layer');
  const anchor0 = await dumpAnchor();
  check('the reference text is in the following layer', box0 && anchor0 && !anchor0.committed, { box0, anchor0 });
  if (!box0 || !anchor0) return;
  await snap('following');

  step = 'a move shows the layer at the pointer at once, before any state comes back';
  // Dispatched and read in one task: no state can have come in between.
  const atOnce = await page.evaluate(([x, y]) => {
    const before = version, played = state.pointer;
    const r = document.getElementById('map').getBoundingClientRect();
    document.getElementById('map').dispatchEvent(new MouseEvent('mousemove', { bubbles: true, clientX: r.left + x, clientY: r.top + y }));
    const t = Array.from(document.querySelectorAll('#following-layer text')).find((e) => e.textContent === '序号');
    const b = t.getBoundingClientRect();
    return { x: b.x, y: b.y, sameState: version === before && state.pointer === played };
  }, [337, 223]);
  check('no state came back meanwhile', atOnce.sameState);
  check('the layer moved by the pointer\'s offset', near(atOnce.x, box0.x + 37) && near(atOnce.y, box0.y + 23), { box0, atOnce });
  s = await settle();
  const settled = await shownBox('#following-layer');
  check('the state that comes back leaves it there', near(settled.x, box0.x + 37) && near(settled.y, box0.y + 23), { box0, settled });
  check('the module played the move', near(s.follow[0] - s0.follow[0], 37 * v.upp, 1e-6) &&
        near(s.follow[1] - s0.follow[1], -23 * v.upp, 1e-6), { before: s0.follow, after: s.follow });

  step = 'a burst of moves, then a click, places the chart at the click';
  for (let i = 0; i < 40; ++i) await page.mouse.move(map.x + 300 + (i * 7) % 50, map.y + 200 + (i * 11) % 40);
  const click = { x: 318, y: 231 };
  // The last move, the press and the release in one task: the move is not yet sent (let
  // alone played) when the click goes.
  const shown = await page.evaluate(([x, y]) => {
    const el = document.getElementById('map'), r = el.getBoundingClientRect();
    const at = { bubbles: true, clientX: r.left + x, clientY: r.top + y, button: 0 };
    el.dispatchEvent(new MouseEvent('mousemove', at));
    const t = Array.from(document.querySelectorAll('#following-layer text')).find((e) => e.textContent === '序号');
    const b = t.getBoundingClientRect();
    el.dispatchEvent(new MouseEvent('mousedown', at));
    el.dispatchEvent(new MouseEvent('mouseup', at));
    return { x: b.x, y: b.y };
  }, [click.x, click.y]);
  check('the layer at the last move before the click', near(shown.x, box0.x + click.x - 300) && near(shown.y, box0.y + click.y - 200), { box0, shown });
  await page.waitForFunction(() => state && state.command === 'idle', null, { timeout: kWait });
  s = await settle();
  const anchor = await dumpAnchor();
  check('the chart is committed', anchor && anchor.committed, anchor);
  check('the dump has the chart moved by the click\'s offset',
        anchor && near(anchor.at[0] - anchor0.at[0], (click.x - 300) * v.upp, 1e-6) &&
        near(anchor.at[1] - anchor0.at[1], -(click.y - 200) * v.upp, 1e-6), { anchor0, anchor });
  const placed = await shownBox('#map > svg:not(#following-layer)');
  check('the placed chart is where the page showed it', placed && near(placed.x, shown.x) && near(placed.y, shown.y), { shown, placed });
  await snap('placed');

  step = 'the map holds the objects in view, in their order, as the view pans';
  // Every text of the map SVG whose anchor is in the view is on the page, and the page's
  // texts come in the SVG's order.
  const inView = () => page.evaluate(async () => {
    const full = new DOMParser().parseFromString(await (await fetch(api('map.svg'))).text(), 'image/svg+xml');
    const svg = document.querySelector('#map > svg:not(#following-layer)');
    const [x, y, w, h] = svg.getAttribute('viewBox').split(' ').map(Number);
    const key = (t) => t.getAttribute('x') + ',' + t.getAttribute('y') + ',' + t.textContent;
    const all = Array.from(full.querySelectorAll('text'), key);
    const page = Array.from(svg.querySelectorAll('text'), key);
    const missing = Array.from(full.querySelectorAll('text')).filter((t) => {
      const tx = Number(t.getAttribute('x')), ty = Number(t.getAttribute('y'));
      return tx >= x && tx <= x + w && ty >= y && ty <= y + h && !page.includes(key(t));
    }).map(key);
    let i = 0;
    for (const k of page) { while (i < all.length && all[i] !== k) ++i; ++i; }
    return { all: all.length, shown: page.length, missing, ordered: i <= all.length };
  });
  let seen = await inView();
  check('the texts in view are shown, in order', !seen.missing.length && seen.ordered && seen.shown > 0, seen);
  const shownBefore = seen.shown;
  // The page's copy names the font lists once; every text shows the fonts the map SVG's
  // text names.
  const fonts = await page.evaluate(async () => {
    const svgText = await (await fetch(api('download', '&what=svg'))).text();
    const full = new DOMParser().parseFromString(svgText, 'image/svg+xml');
    const key = (t) => t.getAttribute('x') + ',' + t.getAttribute('y') + ',' + t.textContent;
    const wanted = new Map(Array.from(full.querySelectorAll('text'), (t) => [key(t), t.getAttribute('font-family')]));
    const svg = document.querySelector('#map > svg:not(#following-layer)');
    const probe = document.createElementNS('http://www.w3.org/2000/svg', 'text');
    svg.appendChild(probe);
    const wrong = [];
    for (const t of svg.querySelectorAll('text')) {
      if (t === probe) continue;
      probe.setAttribute('font-family', wanted.get(key(t)));
      if (getComputedStyle(t).fontFamily !== getComputedStyle(probe).fontFamily) wrong.push(key(t));
    }
    probe.remove();
    return { wrong: wrong.slice(0, 5), texts: svg.querySelectorAll('text').length };
  });
  check('the texts show the map SVG\'s fonts', fonts.texts > 0 && !fonts.wrong.length, fonts);
  await page.mouse.move(map.x + 900, map.y + 400);
  await page.mouse.down();
  await page.mouse.move(map.x + 200, map.y + 300, { steps: 8 });
  await page.mouse.up();
  await settle();
  seen = await inView();
  check('after a pan the texts come into view, in order', !seen.missing.length && seen.ordered && seen.shown !== shownBefore, seen);
}

const status = await runSteps(run, () => step, snap, failures);
await endScript({ browser, server, status, folders: [home] });
