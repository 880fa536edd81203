// The web page played in headless Chromium: the canvas must show what the
// headless runner shows at the same moments, pixel for pixel (palette
// included), the keys must reach the game and stay away from the page, the
// hall of fame must outlive a reload, and dropped level files must play.
// Needs the site (scripts/build-web.sh) and the native runner and level tool
// (build/); scripts/test-web.sh builds both and runs these tests.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { after, before, test } from 'node:test';

import {
  buildLevels, crop, differingPixels, FIXTURES, keptRecordsWith, launchBrowser, openGame, press, readCanvas, readPng,
  runnerHallOfFame, runRunner, scratchFolder, serveSite, SITE, sleep, waitForPicture,
} from './harness.mjs';

// Where the words of the two prompts stand on the screen: their glyphs
// replace every pixel, so these rectangles look the same whatever the play
// behind them.
const READY_AREA = [130, 118, 48, 8];  // "READY?"
const NAME_AREA = [64, 96, 72, 8];     // "YOUR NAME"

let server;
let browser;
const shots = {};  // the runner's pictures
const files = {};  // level files for the page, by the name they are dropped under

before(async () => {
  // The level files: a short game that ends within seconds, under the
  // names of a custom level and of the game's own levels, and a broken one.
  const levels = scratchFolder('levels');
  buildLevels(path.join(FIXTURES, 'quick'), path.join(levels, 'quick.txt'));
  for (const name of ['tiny.txt', 'default.txt']) {
    fs.mkdirSync(path.join(levels, name.replace('.txt', '')));
    files[name] = path.join(levels, name.replace('.txt', ''), name);
    fs.copyFileSync(path.join(levels, 'quick.txt'), files[name]);
  }
  files['broken.txt'] = path.join(FIXTURES, 'broken.txt');

  const game = runRunner('wait 10\nshot menu.png\nkey 3\nwait 10\nshot hall.png\nkey ENTER\nwait 10\n' +
                         'key 1\nwait 5\nshot intro.png\nwait 60\nshot ready.png\n');
  const custom = runRunner('wait 10\nkey 2\nwait 2\ntype TINY.TXT\nkey ENTER\nwait 5\nshot custom.png\n' +
                           'key F8\nwait 10\nkey 2\nwait 2\ntype BROKEN.TXT\nkey ENTER\nwait 10\nshot broken.png\n',
                           { 'tiny.txt': files['tiny.txt'], 'broken.txt': files['broken.txt'] });
  const quick = runRunner('wait 10\nkey 1\nwait 5\nshot quick.png\nwait 30\nshot quick-ready.png\n',
                          { 'default.txt': files['default.txt'] });
  for (const name of ['menu', 'hall', 'intro', 'ready']) shots[name] = readPng(path.join(game, `${name}.png`));
  for (const name of ['custom', 'broken']) shots[name] = readPng(path.join(custom, `${name}.png`));
  for (const name of ['quick', 'quick-ready']) shots[name] = readPng(path.join(quick, `${name}.png`));
  // The name prompt's picture comes from the runner's own game over.
  const over = runRunner('wait 10\nkey 1\n' + 'wait 20\nkey x\n'.repeat(25) + 'shot name.png\n',
                         { 'default.txt': files['default.txt'] });
  shots.name = crop(readPng(path.join(over, 'name.png')), ...NAME_AREA);
  shots.readyBox = crop(shots['quick-ready'], ...READY_AREA);

  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// Puts a level file on the page through the file button, as a player
// choosing it would.
async function chooseLevelFile(page, file) {
  const input = await page.$('#level-file');
  await input.uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('note').textContent.startsWith(name), {},
                             path.basename(file));
}

// Drops a level file on the page, as a player dragging it from the desktop.
async function dropLevelFile(page, file) {
  const bytes = [...fs.readFileSync(file)];
  await page.evaluate((name, content) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(content)], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, path.basename(file), bytes);
  await page.waitForFunction((name) => document.getElementById('note').textContent.startsWith(name), {},
                             path.basename(file));
}

test('the whole site transfers at most 0.5 MB gzipped', () => {
  let total = 0;
  for (const name of fs.readdirSync(SITE, { recursive: true })) {
    if (fs.statSync(path.join(SITE, name)).isFile())
      total += zlib.gzipSync(fs.readFileSync(path.join(SITE, name))).length;
  }
  assert.ok(total <= 0.5e6, `the site is ${total} bytes gzipped`);
  for (const name of ['index.html', 'page.css', 'page.js', 'vorpel.js', 'vorpel.wasm', 'vorpel.data'])
    assert.ok(fs.existsSync(path.join(SITE, name)), `${name} is missing from the site`);
});

// How soon the first picture comes is measured, not tested: tests/web/measure.mjs.
test('the menu is the runner\'s menu, pixel for pixel', async () => {
  const { page, context } = await openGame(browser, server.url);
  assert.equal(await page.title(), 'Vorpel');
  assert.ok(await page.$eval('#status', (e) => e.hidden), 'the loading line is still shown');
  await waitForPicture(page, shots.menu, 'the menu');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('3 shows the runner\'s hall of fame', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  await press(page, '3');
  await waitForPicture(page, shots.hall, 'the hall of fame');
  await context.close();
});

test('1 reaches the intro and the ready prompt, and after a key the player moves', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  await press(page, '1');
  await waitForPicture(page, shots.intro, 'the first level\'s intro');
  await waitForPicture(page, shots.ready, 'the ready prompt');
  await press(page, 'Enter');
  // The player runs on by itself: the maze scrolls around it, frame after frame.
  const seen = [];
  for (let i = 0; i < 4; ++i) {
    await sleep(250);
    seen.push(await readCanvas(page));
  }
  assert.ok(differingPixels(seen[0], shots.ready) > 0, 'the ready prompt stayed');
  for (let i = 1; i < seen.length; ++i)
    assert.ok(differingPixels(seen[i], seen[i - 1]) > 0, `the picture stood still between samples ${i - 1} and ${i}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the game\'s keys never act on the page, the browser\'s own keys stay the browser\'s', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  const cases = [
    // [key, modifiers, kept from the page]
    ['ArrowUp', {}, true], ['ArrowDown', {}, true], ['ArrowLeft', {}, true], ['ArrowRight', {}, true],
    ['PageDown', {}, true], ['End', {}, true], [' ', {}, true], ['Backspace', {}, true], ['Tab', {}, true],
    ['F8', {}, true], ['F1', {}, true], ['Enter', {}, true], ['Escape', {}, true], ['a', {}, true],
    ['F11', {}, true], ['Enter', { altKey: true }, true],  // full screen, the page's own
    ['F5', {}, false], ['F12', {}, false], ['r', { ctrlKey: true }, false], ['w', { ctrlKey: true }, false],
    ['ArrowLeft', { altKey: true }, false], ['Tab', { ctrlKey: true }, false], ['c', { metaKey: true }, false],
    ['Shift', {}, false], ['é', {}, false],
  ];
  for (const [key, modifiers, kept] of cases) {
    const prevented = await page.evaluate((k, m) => {
      const event = new KeyboardEvent('keydown', { key: k, cancelable: true, bubbles: true, ...m });
      return !window.dispatchEvent(event);
    }, key, modifiers);
    assert.equal(prevented, kept, `${JSON.stringify(modifiers)} ${key}`);
  }

  // Real key presses on a page made long enough to scroll.
  await page.evaluate(() => {
    document.documentElement.style.overflow = 'auto';
    document.body.style.overflow = 'auto';
    document.body.style.height = 'auto';
    const spacer = document.createElement('div');
    spacer.style.height = '5000px';
    document.body.appendChild(spacer);
    window.scrollTo(0, 40);
  });
  assert.equal(await page.evaluate('window.scrollY'), 40, 'the test page does not scroll at all');
  await page.evaluate(() => window.scrollTo(0, 0));
  await press(page, 'ArrowDown', 'PageDown', 'Space', 'End', 'ArrowRight');
  await sleep(200);
  assert.equal(await page.evaluate('window.scrollY'), 0, 'the keys scrolled the page');
  await context.close();
});

test('a dropped level plays, and a broken one shows the game\'s message', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  await dropLevelFile(page, files['tiny.txt']);
  await press(page, '2');
  await page.keyboard.type('TINY.TXT', { delay: 40 });
  await press(page, 'Enter');
  await waitForPicture(page, shots.custom, 'the dropped level\'s intro');
  await press(page, 'F8');
  await waitForPicture(page, shots.menu, 'the menu after F8');
  await chooseLevelFile(page, files['broken.txt']);
  await press(page, '2');
  await page.keyboard.type('BROKEN.TXT', { delay: 40 });
  await press(page, 'Enter');
  await waitForPicture(page, shots.broken, 'the broken level\'s message');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a hall-of-fame entry made in the page is still there after a reload', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  // The short game, as the game's own levels.
  await chooseLevelFile(page, files['default.txt']);
  await press(page, '1');
  await waitForPicture(page, shots.quick, 'the short game\'s intro');
  // Answer every ready prompt until the game is over and asks for a name.
  const until = Date.now() + 60000;
  for (;;) {
    const shown = await readCanvas(page);
    if (differingPixels(crop(shown, ...NAME_AREA), shots.name) === 0) break;
    if (differingPixels(crop(shown, ...READY_AREA), shots.readyBox) === 0) await press(page, 'x');
    assert.ok(Date.now() < until, 'the short game never asked for a name');
    await sleep(100);
  }
  await page.keyboard.type('WEBBY', { delay: 40 });
  await press(page, 'Enter');

  // Kept in IndexedDB as soon as it is written.
  const records = await keptRecordsWith(page, 'WEBBY');
  assert.ok(records && records.includes('WEBBY'), `records.txt as kept: ${records}`);

  // What the runner shows of that hall of fame.
  const folder = scratchFolder('records');
  fs.writeFileSync(path.join(folder, 'records.txt'), records);
  const hall = runnerHallOfFame(path.join(folder, 'records.txt'));
  assert.ok(differingPixels(hall, shots.hall) > 0, 'the new entry does not show in the hall of fame');
  await waitForPicture(page, hall, 'the hall of fame with the new entry');

  await page.reload();
  await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  await waitForPicture(page, shots.menu, 'the menu after the reload');
  await press(page, '3');
  await waitForPicture(page, hall, 'the hall of fame after the reload');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('leaving the game says so on the page and offers to start again', async () => {
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  await press(page, '5');
  await sleep(300);
  await press(page, 'x');
  await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
  assert.equal(await page.$eval('#ended-text', (e) => e.textContent), 'Vorpel has ended.');
  await page.click('#again');
  await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  await waitForPicture(page, shots.menu, 'the menu after starting again');
  await context.close();
});
