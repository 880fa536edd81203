// The web page on a phone, played by touch alone: no keyboard event is sent
// in these tests. The buttons beside the picture press the keys their
// data-key names, a tap answers where the game waits for any key, a swipe
// steers, and the phone's own keyboard (text inserted into the page's field,
// as a phone's keyboard does) types at the prompts. The canvas must show
// what the headless runner shows after the same keys.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  buildLevels, crop, differingPixels, FIXTURES, keptRecordsWith, launchBrowser, openGame, PHONE_SIZES, readCanvas,
  readPng, runnerHallOfFame, runRunner, scratchFolder, serveSite, sleep, waitForPicture,
} from './harness.mjs';

const READY_AREA = [130, 118, 48, 8];  // "READY?"
const NAME_AREA = [64, 96, 72, 8];     // "YOUR NAME"

let server;
let browser;
const shots = {};
const levels = {};  // the fixture level files, each named default.txt, so that 1 plays it

before(async () => {
  const scratch = scratchFolder('touch-levels');
  for (const name of ['quick', 'corridor']) {
    fs.mkdirSync(path.join(scratch, name));
    levels[name] = buildLevels(path.join(FIXTURES, name), path.join(scratch, name, 'default.txt'));
  }
  const game = runRunner('wait 10\nshot menu.png\nkey 1\nwait 5\nshot intro.png\nwait 60\nshot ready.png\n');
  for (const name of ['menu', 'intro', 'ready']) shots[name] = readPng(path.join(game, `${name}.png`));
  // In the corridor the player stops at either end, where the picture stands still.
  const corridor = runRunner('wait 10\nkey 1\nwait 5\nshot intro.png\nwait 60\nshot ready.png\nkey ENTER\nwait 20\nkey LEFT\n' +
                             'wait 150\nshot left.png\nkey RIGHT\nwait 250\nshot right.png\n',
                             { 'default.txt': levels.corridor });
  for (const name of ['intro', 'ready', 'left', 'right'])
    shots[`corridor-${name}`] = readPng(path.join(corridor, `${name}.png`));
  const quick = runRunner('wait 10\nkey 1\nwait 35\nshot quick-ready.png\n' + 'wait 20\nkey x\n'.repeat(25) +
                          'shot name.png\n', { 'default.txt': levels.quick });
  shots.readyBox = crop(readPng(path.join(quick, 'quick-ready.png')), ...READY_AREA);
  shots.name = crop(readPng(path.join(quick, 'name.png')), ...NAME_AREA);

  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// Every page of these tests refuses keyboard events: one would fail the test.
async function openPhone(viewport) {
  const { page, context } = await openGame(browser, server.url, null, viewport);
  await page.evaluate(() => {
    window.vorpelKeyEvents = 0;
    for (const type of ['keydown', 'keyup', 'keypress'])
      window.addEventListener(type, () => ++window.vorpelKeyEvents, true);
  });
  return { page, context };
}

async function noKeyEvents(page) {
  assert.equal(await page.evaluate('window.vorpelKeyEvents'), 0, 'a keyboard event reached the page');
}

async function tapKey(page, key) {
  const button = await page.$(`[data-key="${key}"]`);
  assert.ok(button, `no control presses ${key}`);
  await button.tap();
  await sleep(80);
}

// The picture's centre, in the page's coordinates.
async function pictureCentre(page) {
  return page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}

async function tapPicture(page) {
  const { x, y } = await pictureCentre(page);
  await page.touchscreen.tap(x, y);
  await sleep(80);
}

// Puts a level file on the page through the file button, as on a phone.
async function chooseLevelFile(page, file) {
  const input = await page.$('#level-file');
  await input.uploadFile(file);
  await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('default.txt'));
}

// The rectangles of every control shown, and of the picture.
async function layout(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, what: e.dataset.key || e.id || e.textContent };
    };
    const shown = [...document.querySelectorAll('.controls button, #typing')].filter(
      (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden');
    return { picture: box(document.getElementById('screen')), controls: shown.map(box),
             viewport: { width: innerWidth, height: innerHeight } };
  });
}

function assertApart(seen, when) {
  const p = seen.picture;
  assert.ok(seen.controls.length > 0, `${when}: no control is shown`);
  for (const c of seen.controls)
    assert.ok(c.right <= p.left || c.left >= p.right || c.bottom <= p.top || c.top >= p.bottom,
              `${when}: the control ${c.what} ${JSON.stringify(c)} meets the picture ${JSON.stringify(p)}`);
  for (const c of [...seen.controls, p])
    assert.ok(c.left >= 0 && c.top >= 0 && c.right <= seen.viewport.width + 0.5 && c.bottom <= seen.viewport.height + 0.5,
              `${when}: ${c.what} stands outside the screen`);
}

for (const viewport of PHONE_SIZES) {
  const size = `${viewport.width} x ${viewport.height}`;

  test(`${size}: the 1 button reaches the intro, a tap answers READY, and no control covers the picture`, async () => {
    const { page, context } = await openPhone(viewport);
    await waitForPicture(page, shots.menu, 'the menu');
    const menu = await layout(page);
    assertApart(menu, 'at the menu');
    assert.ok(menu.controls.some((c) => c.what === '1'), 'the menu\'s choices are not shown at the menu');
    // The picture is as large as the layout allows, at 4:3.
    const p = menu.picture;
    assert.ok(Math.abs((p.right - p.left) / (p.bottom - p.top) - 4 / 3) < 0.01, 'the picture is not 4:3');
    if (viewport.width < viewport.height) assert.equal(p.right - p.left, viewport.width, 'upright, the picture is not full width');
    else assert.ok(p.bottom - p.top >= viewport.height * 0.99, 'on its side, the picture is not full height');

    // Double taps on the controls never zoom.
    for (const key of ['Escape', 'Escape', 'Enter', 'Enter']) await tapKey(page, key);
    assert.equal(await page.evaluate('visualViewport.scale'), 1, 'a double tap zoomed the page');
    await waitForPicture(page, shots.menu, 'the menu after Esc and OK');

    await tapKey(page, '1');
    await waitForPicture(page, shots.intro, 'the first level\'s intro');
    const playing = await layout(page);
    assertApart(playing, 'in play');
    assert.ok(!playing.controls.some((c) => c.what === '1'), 'the menu\'s choices are shown in play');
    await waitForPicture(page, shots.ready, 'the ready prompt');
    await tapPicture(page);
    await sleep(300);
    assert.ok(differingPixels(await readCanvas(page), shots.ready) > 0, 'a tap did not answer READY');
    await noKeyEvents(page);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test('a swipe steers, and sliding on without lifting turns again', async () => {
  const { page, context } = await openPhone(PHONE_SIZES[0]);
  await waitForPicture(page, shots.menu, 'the menu');
  await chooseLevelFile(page, levels.corridor);
  await tapKey(page, '1');
  await waitForPicture(page, shots['corridor-intro'], 'the corridor\'s intro');
  await waitForPicture(page, shots['corridor-ready'], 'the corridor\'s ready prompt');
  await tapPicture(page);  // READY
  for (let i = 0; differingPixels(await readCanvas(page), shots['corridor-ready']) === 0; ++i) {
    assert.ok(i < 40, 'a tap did not answer READY');
    await sleep(50);
  }
  const { x, y } = await pictureCentre(page);
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 4; ++i) {
    await page.touchscreen.touchMove(x - 6 * i, y + i);  // a short slide, not quite level
    await sleep(20);
  }
  await waitForPicture(page, shots['corridor-left'], 'the player at the left end', { timeout: 15000 });
  for (let i = 1; i <= 6; ++i) {
    await page.touchscreen.touchMove(x - 24 + 8 * i, y);
    await sleep(20);
  }
  await page.touchscreen.touchEnd();
  await waitForPicture(page, shots['corridor-right'], 'the player at the right end', { timeout: 20000 });
  await noKeyEvents(page);
  await context.close();
});

test('a touch-only player plays a whole game and enters the hall of fame by the phone\'s keyboard', async () => {
  const { page, context } = await openPhone(PHONE_SIZES[1]);
  await waitForPicture(page, shots.menu, 'the menu');
  await chooseLevelFile(page, levels.quick);
  await tapKey(page, '1');
  const until = Date.now() + 60000;
  for (;;) {
    const shown = await readCanvas(page);
    if (differingPixels(crop(shown, ...NAME_AREA), shots.name) === 0) break;
    if (differingPixels(crop(shown, ...READY_AREA), shots.readyBox) === 0) await tapPicture(page);
    assert.ok(Date.now() < until, 'the short game never asked for a name');
    await sleep(100);
  }
  // The page's field opens, with the phone's keyboard, where the game asks.
  await page.waitForFunction(() => document.body.dataset.input === 'text' &&
                                    document.activeElement === document.getElementById('typing'));
  assertApart(await layout(page), 'at the name prompt');
  for (const c of 'Touchy') await page.keyboard.sendCharacter(c);  // text put in, as a phone's keyboard does
  await page.evaluate(() => {  // and a correction: the last letter taken back
    const typing = document.getElementById('typing');
    typing.value = typing.value.slice(0, -1);
    typing.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
  });
  await page.keyboard.sendCharacter('Y');
  await tapKey(page, 'Enter');
  await page.waitForFunction(() => document.body.dataset.input !== 'text');
  const records = await keptRecordsWith(page, 'TOUCHY');
  assert.ok(records && records.includes('TOUCHY'), `records.txt as kept: ${records}`);
  // The hall of fame as the runner shows it with that file.
  const folder = scratchFolder('touch-records');
  fs.writeFileSync(path.join(folder, 'records.txt'), records);
  const hall = runnerHallOfFame(path.join(folder, 'records.txt'));
  await waitForPicture(page, hall, 'the hall of fame with the new entry');
  await tapPicture(page);
  await waitForPicture(page, shots.menu, 'the menu after the hall of fame');
  await noKeyEvents(page);
  assert.deepEqual(page.errors, []);
  await context.close();
});
