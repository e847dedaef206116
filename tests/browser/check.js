// The browser check of a dialog's picture: Debian's chromium, headless, driven by
// playwright-core, opens the SVG and checks that it shows: the picture's own size, a group
// per control with the plan editor among them, and a screenshot with more than a blank page.
//   node check.js PICTURE.svg SCREENSHOT.png
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

function fail(why) {
  console.error('browser check: ' + why);
  process.exit(1);
}

async function main() {
  const [svgPath, shotPath] = process.argv.slice(2);
  if (!svgPath || !shotPath) fail('usage: node check.js PICTURE.svg SCREENSHOT.png');
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--disable-gpu'],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 1024, height: 800 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto('file://' + path.resolve(svgPath));
    const seen = await page.evaluate(() => {
      const svg = document.documentElement;
      const box = svg.getBoundingClientRect();
      const groups = [...document.querySelectorAll('g.window')];
      return {
        root: svg.localName,
        width: Math.round(box.width),
        height: Math.round(box.height),
        groups: groups.length,
        dialog: groups.length ? groups[0].getAttribute('data-kind') + ' ' +
                                groups[0].getAttribute('data-text') : '',
        controls: groups.filter((g) => g.hasAttribute('data-ctrl-id')).length,
        cells: document.querySelectorAll('g.cell').length,
        texts: document.querySelectorAll('text').length,
      };
    });
    if (errors.length) fail('page errors: ' + errors.join('; '));
    if (seen.root !== 'svg') fail('not an SVG document: ' + seen.root);
    if (seen.dialog !== 'dialog 计划编排') fail('the first group is "' + seen.dialog + '"');
    if (seen.controls < 10 || seen.cells < 10 || seen.texts < 20)
      fail('too few elements: ' + JSON.stringify(seen));
    const width = Number(await page.evaluate(() => document.documentElement.getAttribute('width')));
    if (seen.width !== width) fail('shown ' + seen.width + ' wide, the picture is ' + width);

    const shot = await page.screenshot({ path: shotPath, clip: { x: 0, y: 0, width: seen.width,
                                                                 height: seen.height } });
    // The screenshot decoded by the browser itself: how many colours, how much is not white.
    const stats = await page.evaluate(async (dataUrl) => {
      const img = new Image();
      img.src = dataUrl;
      await img.decode();
      const canvas = document.createElementNS('http://www.w3.org/1999/xhtml', 'canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(img, 0, 0);
      const data = ctx.getImageData(0, 0, img.width, img.height).data;
      const colours = new Set();
      let notWhite = 0;
      for (let i = 0; i < data.length; i += 4) {
        colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        if (data[i] < 250 || data[i + 1] < 250 || data[i + 2] < 250) notWhite++;
      }
      return { width: img.width, height: img.height, colours: colours.size,
               notWhite: notWhite / (data.length / 4) };
    }, 'data:image/png;base64,' + shot.toString('base64'));
    if (stats.width !== seen.width || stats.height !== seen.height)
      fail('the screenshot is ' + stats.width + 'x' + stats.height);
    if (stats.colours < 8 || stats.notWhite < 0.3)
      fail('the screenshot is close to blank: ' + JSON.stringify(stats));
    console.log('browser check: ' + JSON.stringify({ ...seen, ...stats }));
  } finally {
    await browser.close();
  }
}

main().catch((e) => fail(e.stack || String(e)));
