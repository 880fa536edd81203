// Measures the level editor as a modder meets it: the site's size (each file
// gzipped), the time from the test-play click to the level's intro on the
// canvas, the check and redraw after one cell's change, and the length of
// the share link of each of the game's own levels. Not a test: it prints
// numbers.
//   node tests/web/measure_editor.mjs    (after scripts/build-web.sh)

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, ROOT, serveSite, SITE, sleep } from './harness.mjs';

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v) => `${v.toFixed(1)} ms`;

let total = 0;
for (const name of fs.readdirSync(SITE)) total += zlib.gzipSync(fs.readFileSync(path.join(SITE, name))).length;
console.log(`site, gzipped: ${(total / 1024).toFixed(0)} KB`);

const server = await serveSite();
const browser = await launchBrowser();
const page = await (await browser.createBrowserContext()).newPage();
await page.setViewport({ width: 1280, height: 800 });
await page.goto(server.url + 'editor.html');
await page.waitForFunction('window.vorpelEditor && window.vorpelEditor.ready', { timeout: 10000 });

async function open(file) {
  await (await page.$('#level-open')).uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('news').textContent.startsWith(name), {},
                             path.basename(file));
}

// The share link of each level alone.
const sources = fs.readdirSync(path.join(ROOT, 'levels')).filter((n) => /^\d\d_.*\.txt$/.test(n)).sort();
const lengths = [];
for (const name of sources) {
  await open(path.join(ROOT, 'levels', name));
  await page.waitForFunction((before) => {
    const a = document.getElementById('level-share');
    return a.hasAttribute('href') && a.href !== before;
  }, {}, lengths.length ? lengths[lengths.length - 1].href : '');
  const href = await page.$eval('#level-share', (a) => a.href);
  lengths.push({ name, href });
}
console.log('share link lengths (characters):');
for (const { name, href } of lengths) console.log(`  ${name}: ${href.length}`);

// One cell's change in the game's file of twelve levels (each checked
// after every change): the check and the redraw.
await open(path.join(ROOT, 'data', 'default.txt'));
const box = await (await page.$('#map')).boundingBox();
const checks = [], draws = [];
await page.click('#tool-pencil');
for (let i = 0; i < 12; ++i) {
  await page.click(`#palette .kind[data-symbol="${i % 2 ? '.' : '_'}"]`);
  await page.mouse.click(box.x + 9.5 * box.width / 34, box.y + 14.5 * box.height / 30);
  const t = await page.evaluate('window.vorpelEditor.timings');
  checks.push(t.check);
  draws.push(t.draw);
}
console.log(`one cell's change: check ${ms(median(checks))} (max ${ms(Math.max(...checks))}), ` +
            `redraw ${ms(median(draws))} (max ${ms(Math.max(...draws))})`);

// Test-play: from the click to the intro's first picture; F8 back.
const starts = [];
for (let i = 0; i < 6; ++i) {
  await page.click('#level-play');
  await page.waitForFunction('window.vorpelEditor.firstPicture > 0', { timeout: 5000 });
  starts.push(await page.evaluate('window.vorpelEditor.timings.play'));
  await sleep(300);
  await page.keyboard.press('F8');
  await page.waitForFunction('document.getElementById("play").hidden', { timeout: 5000 });
}
console.log(`test-play to the intro: first ${ms(starts[0])}, median ${ms(median(starts))}, max ${ms(Math.max(...starts))}`);

await browser.close();
await server.close();
