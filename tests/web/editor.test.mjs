// The level editor (editor.html) in headless Chromium: the game's own levels
// open and save back to the same bytes, a source it saves builds into the
// level file it saves, the game's refusals stop test-play, test-play shows
// the runner's intro and comes back with the undo history whole, share
// links carry the levels (and a broken one opens nothing), the work outlives
// a reload, and a level put in the game's folder plays on the game page.
// Needs the site and the native runner and level tool, as page.test.mjs.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';

import {
  buildLevels, FIXTURES, launchBrowser, readPng, ROOT, runRunner, scratchFolder, serveSite, SITE, sleep,
  waitForPicture,
} from './harness.mjs';

let server;
let browser;
const shots = {};
const QUICK_SOURCE = path.join(FIXTURES, 'quick', '01_quick.txt');
let quickFile;  // the level file the level tool builds of it
const QUICK_START = [3, 10];  // its start cell: column, row

before(async () => {
  quickFile = buildLevels(path.join(FIXTURES, 'quick'), path.join(scratchFolder('levels'), 'quick.txt'));
  const custom = runRunner('wait 10\nkey 2\nwait 2\ntype QUICK.TXT\nkey ENTER\nwait 5\nshot intro.png\n',
                           { 'quick.txt': quickFile });
  shots.intro = readPng(path.join(custom, 'intro.png'));
  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// The editor in a browser context of its own, once it is ready. Every file
// it offers for download is kept in window.saved, name and bytes.
async function openEditor(context = null, hash = '') {
  const ownContext = context || (await browser.createBrowserContext());
  const page = await ownContext.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    window.saved = [];
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
      if (!this.download) return click.call(this);
      const name = this.download;
      fetch(this.href).then((r) => r.arrayBuffer()).then((b) => window.saved.push({ name, bytes: Array.from(new Uint8Array(b)) }));
    };
  });
  await page.goto(server.url + 'editor.html' + hash);
  await page.waitForFunction('window.vorpelEditor && window.vorpelEditor.ready', { timeout: 10000 });
  return { page, context: ownContext };
}

async function openFile(page, file) {
  await (await page.$('#level-open')).uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('news').textContent.startsWith(name), {},
                             path.basename(file));
}

// Clicks a button that downloads a file, and returns what it downloaded.
async function download(page, button) {
  const before = await page.evaluate('window.saved.length');
  await page.click(button);
  await page.waitForFunction((n) => window.saved.length > n, {}, before);
  const { name, bytes } = await page.evaluate('window.saved[window.saved.length - 1]');
  return { name, bytes: Buffer.from(bytes) };
}

// Clicks the middle of a cell of the map.
async function clickCell(page, col, row) {
  const box = await (await page.$('#map')).boundingBox();
  await page.mouse.click(box.x + (col + 0.5) * box.width / 34, box.y + (row + 0.5) * box.height / 30);
}

const cellOf = (page, col, row) => page.evaluate((i) => window.vorpelEditor.level().cells[i], row * 34 + col);
const problemLines = (page) => page.$$eval('#level-problems li', (list) => list.map((li) => li.textContent));

test('the editor is in the site, which stays within 0.5 MB gzipped', () => {
  let total = 0;
  for (const name of fs.readdirSync(SITE)) total += zlib.gzipSync(fs.readFileSync(path.join(SITE, name))).length;
  assert.ok(total <= 0.5e6, `the site is ${total} bytes gzipped`);
  for (const name of ['editor.html', 'editor.css', 'editor.js', 'editor_share.js'])
    assert.ok(fs.existsSync(path.join(SITE, name)), `${name} is missing from the site`);
});

test('the game\'s level file and each of its level sources open and save back unchanged', async () => {
  const { page, context } = await openEditor();
  const defaultFile = path.join(ROOT, 'data', 'default.txt');
  await openFile(page, defaultFile);
  assert.equal(await page.$$eval('#level-list li', (l) => l.length), 12);
  const saved = await download(page, '#level-save');
  assert.equal(saved.name, 'default.txt');
  assert.ok(saved.bytes.equals(fs.readFileSync(defaultFile)), 'default.txt saved differently');

  const sources = fs.readdirSync(path.join(ROOT, 'levels')).filter((n) => /^\d\d_.*\.txt$/.test(n));
  assert.equal(sources.length, 12);
  for (const name of sources) {
    await openFile(page, path.join(ROOT, 'levels', name));
    // What the level tool builds of this source alone...
    const alone = scratchFolder('one-level');
    fs.copyFileSync(path.join(ROOT, 'levels', name), path.join(alone, name));
    const built = fs.readFileSync(buildLevels(alone, path.join(scratchFolder('built'), 'built.txt')));
    // ...is the level file the editor saves, and what it builds of the
    // source the editor saves.
    assert.ok((await download(page, '#level-save')).bytes.equals(built), `${name}: the level file differs`);
    const source = await download(page, '#source-save');
    const again = scratchFolder('source');
    fs.writeFileSync(path.join(again, source.name), source.bytes);
    const rebuilt = fs.readFileSync(buildLevels(again, path.join(scratchFolder('built'), 'again.txt')));
    assert.ok(rebuilt.equals(built), `${name}: the saved source builds another level`);
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a wall over the start shows the game\'s refusal on its list and stops test-play', async () => {
  const { page, context } = await openEditor();
  await openFile(page, quickFile);
  assert.equal(await page.$eval('#level-play', (b) => b.disabled), false);
  await page.click('#tool-pencil');
  await page.click('#palette .kind[data-symbol="#"]');
  await clickCell(page, ...QUICK_START);
  const lines = await problemLines(page);
  const refusal = lines.find((l) => l.includes('NO START CELL'));
  assert.ok(refusal, `no refusal among ${JSON.stringify(lines)}`);
  assert.match(refusal, /level 1: the level has no start cell/);
  assert.equal(await page.$eval('#level-play', (b) => b.disabled), true);
  assert.match(await page.$eval('#play-note', (e) => e.textContent), /NO START CELL/);
  assert.equal(await page.$eval('#level-share', (a) => a.hasAttribute('href')), false);
  await page.keyboard.press('p');
  await sleep(200);
  assert.equal(await page.$eval('#play', (e) => e.hidden), true, 'test-play started all the same');
  // Undone, the level plays again.
  await page.click('#undo');
  assert.equal(await page.$eval('#level-play', (b) => b.disabled), false);
  assert.deepEqual(await problemLines(page), []);
  await context.close();
});

test('a door goes in as its pair, a second start moves the start, and the seam copies follow', async () => {
  const { page, context } = await openEditor();
  await openFile(page, quickFile);
  await page.click('#palette .kind[data-symbol=")"]');
  await clickCell(page, 6, 10);
  assert.deepEqual([await cellOf(page, 6, 10), await cellOf(page, 7, 10)], [-5, 98]);
  await page.click('#palette .kind[data-symbol="L"]');
  await clickCell(page, 20, 10);
  assert.equal(await cellOf(page, 20, 10), -1);
  assert.equal(await cellOf(page, ...QUICK_START), 0, 'the old start stayed');
  await page.click('#palette .kind[data-symbol="."]');
  await clickCell(page, 32, 10);
  assert.equal(await cellOf(page, 0, 10), 4, 'column 0 is not the copy of column 32');
  await context.close();
});

test('test-play shows the runner\'s intro of the level, and F8 comes back with undo working', async () => {
  const { page, context } = await openEditor();
  await openFile(page, quickFile);
  await page.click('#palette .kind[data-symbol="."]');
  await clickCell(page, 10, 10);  // a floor cell of the corridor
  assert.equal(await cellOf(page, 10, 10), 4);
  // The change itself is taken back, so that the level is the runner's.
  await page.click('#undo');
  await page.click('#level-play');
  await waitForPicture(page, shots.intro, 'the intro of the test-played level');
  await page.keyboard.press('F8');
  await page.waitForFunction('document.getElementById("play").hidden', { timeout: 5000 });
  await page.click('#redo');
  assert.equal(await cellOf(page, 10, 10), 4, 'redo lost across test-play');
  await page.click('#undo');
  assert.equal(await cellOf(page, 10, 10), 0, 'undo lost across test-play');
  // Esc comes back too, and a second test-play starts afresh.
  await page.click('#level-play');
  await waitForPicture(page, shots.intro, 'the intro of the second test-play');
  await page.keyboard.press('Escape');
  await page.waitForFunction('document.getElementById("play").hidden', { timeout: 5000 });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('test-play from a picked cell plays the level with its start moved there', async () => {
  const { page, context } = await openEditor();
  await openFile(page, quickFile);
  await page.click('#level-play-from');
  await clickCell(page, 10, 10);
  await waitForPicture(page, shots.intro, 'the intro of a test-play from a cell');
  // Row 10 of the level played (after the count, the titles and the
  // numbers): the start (-4, facing right as the level's) stands in column
  // 10, and the old start is floor.
  const played = await page.evaluate(() => Module.FS.readFile('/play/test-play.txt', { encoding: 'utf8' }));
  const row = played.split('\r\n')[4 + 10].split(',').map(Number);
  assert.equal(row[10], -4);
  assert.equal(row[QUICK_START[0]], 0);
  assert.equal(await cellOf(page, ...QUICK_START), -4, 'the level itself changed');
  await page.keyboard.press('Escape');
  await page.waitForFunction('document.getElementById("play").hidden', { timeout: 5000 });
  await context.close();
});

test('a share link carries the levels; a broken or old link opens nothing', async () => {
  const { page, context } = await openEditor();
  await openFile(page, path.join(ROOT, 'data', 'default.txt'));
  await page.waitForFunction('document.getElementById("level-share").hasAttribute("href")');
  const link = await page.$eval('#level-share', (a) => a.href);
  await context.close();

  const other = await openEditor(null, link.slice(link.indexOf('#')));
  assert.equal(await other.page.evaluate('location.hash'), '', 'the link stays in the address');
  const saved = await download(other.page, '#level-save');
  assert.ok(saved.bytes.equals(fs.readFileSync(path.join(ROOT, 'data', 'default.txt'))));
  await other.context.close();

  const value = link.slice(link.indexOf('=') + 1);
  // The format byte's last two bits are in the second character.
  const ALPHABET = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_';
  const formatZero = value[0] + ALPHABET[ALPHABET.indexOf(value[1]) & 15] + value.slice(2);
  const cases = [
    ['#levels=' + value.slice(0, Math.floor(value.length / 2)), /broken/],
    ['#levels=' + formatZero, /older editor/],
    ['#levels=***', /broken/],
  ];
  for (const [hash, words] of cases) {
    const broken = await openEditor(null, hash);
    const news = await broken.page.$eval('#news', (e) => e.textContent);
    assert.match(news, /This link cannot be opened/, hash);
    assert.match(news, words, hash);
    assert.equal(await broken.page.$$eval('#level-list li', (l) => l.length), 1, 'a broken link opened levels');
    assert.deepEqual(broken.page.errors, []);
    await broken.context.close();
  }
});

test('#play= plays the shared level at once', async () => {
  const { page, context } = await openEditor();
  await openFile(page, quickFile);
  await page.waitForFunction('document.getElementById("level-share").hasAttribute("href")');
  const link = await page.$eval('#level-share', (a) => a.href);
  await context.close();
  const played = await openEditor(null, '#play=' + link.slice(link.indexOf('=') + 1));
  await waitForPicture(played.page, shots.intro, 'the intro of a #play= link');
  await played.context.close();
});

test('the work and its undo history outlive a reload', async () => {
  const { page, context } = await openEditor();
  await openFile(page, quickFile);
  await page.click('#palette .kind[data-symbol="o"]');
  await clickCell(page, 12, 10);
  await page.$eval('#v-title', (e) => e.focus());
  await page.keyboard.type(' AGAIN');
  await sleep(400);
  await page.reload();
  await page.waitForFunction('window.vorpelEditor && window.vorpelEditor.ready');
  assert.equal(await cellOf(page, 12, 10), 3);
  assert.equal(await page.$eval('#v-title', (e) => e.value), 'QUICK AGAIN');
  await page.click('#undo');
  assert.equal(await page.$eval('#v-title', (e) => e.value), 'QUICK');
  await page.click('#undo');
  assert.equal(await cellOf(page, 12, 10), 0);
  await context.close();
});

test('"Play in the game" puts the level file where the game page plays it', async () => {
  const { page, context } = await openEditor();
  await openFile(page, quickFile);
  await page.click('#level-install');
  await page.waitForFunction('window.vorpelEditor.installed === "quick.txt"', { timeout: 5000 });
  const game = await context.newPage();
  await game.goto(server.url + 'index.html');
  await game.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  await sleep(600);
  await game.keyboard.press('2');
  await sleep(150);
  await game.keyboard.type('QUICK.TXT');
  await game.keyboard.press('Enter');
  await waitForPicture(game, shots.intro, 'the intro of the level put in the game\'s folder');
  await context.close();
});
