// The web page as an app: it installs (a manifest with its icons, a service
// worker) and starts offline after the first visit, never mixes the files
// of two builds, holds still while hidden, plays with a pad, and keeps the
// hall of fame as a file. The canvas must show what the headless runner
// shows at the same moments.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  buildLevels, differingPixels, FIXTURES, launchBrowser, openGame, readCanvas, readPng, ROOT, runRunner,
  scratchFolder, serveSite, SITE, sleep, waitForPicture,
} from './harness.mjs';

let browser;
const shots = {};
let corridor;  // the corridor level, named default.txt so that 1 plays it

before(async () => {
  const scratch = scratchFolder('app-levels');
  corridor = buildLevels(path.join(FIXTURES, 'corridor'), path.join(scratch, 'default.txt'));
  const game = runRunner('wait 10\nshot menu.png\nkey 3\nwait 10\nshot hall.png\n');
  for (const name of ['menu', 'hall']) shots[name] = readPng(path.join(game, `${name}.png`));
  const steered = runRunner('wait 10\nkey 1\nwait 5\nshot intro.png\nwait 60\nkey ENTER\nwait 20\nkey LEFT\n' +
                            'wait 150\nshot left.png\nkey RIGHT\nwait 250\nshot right.png\n',
                            { 'default.txt': corridor });
  for (const name of ['intro', 'left', 'right']) shots[`corridor-${name}`] = readPng(path.join(steered, `${name}.png`));
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
});

// A copy of the site to serve, change and take away.
function copySite() {
  const copy = scratchFolder('site');
  fs.cpSync(SITE, copy, { recursive: true });
  return copy;
}

async function serviceWorkerInControl(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate('navigator.serviceWorker.controller !== null'))) {
    await page.reload();
    await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  }
  assert.ok(await page.evaluate('navigator.serviceWorker.controller !== null'), 'no service worker serves the page');
}

test('the site installs: a manifest with its icons, a favicon, and every file in the precache list', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Vorpel');
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
  const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
  for (const want of ['192x192 any', '512x512 any', '512x512 maskable'])
    assert.ok(sizes.includes(want), `no ${want} icon: ${sizes}`);
  for (const icon of manifest.icons) {
    const png = readPng(path.join(SITE, icon.src));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
  // Every file of the site is kept for offline play, whoever put it there.
  const worker = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
  for (const name of fs.readdirSync(SITE, { recursive: true })) {
    if (name === 'sw.js' || fs.statSync(path.join(SITE, name)).isDirectory()) continue;
    assert.ok(worker.includes(`['${name}', '`), `${name} is not kept for offline play`);
  }
  const html = fs.readFileSync(path.join(SITE, 'index.html'), 'utf8');
  assert.match(html, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(html, /<link rel="icon"[^>]*href="icon-32.png">/);
});

test('a file added to the site is kept too, and the cache is named anew', () => {
  const copy = copySite();
  const before = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
  fs.mkdirSync(path.join(copy, 'more'));
  fs.writeFileSync(path.join(copy, 'more', 'editor.html'), '<!DOCTYPE html>');
  execFileSync('cmake', ['-DSITE=' + copy, '-DTEMPLATE=' + path.join(ROOT, 'web/service_worker.js'), '-P',
                         path.join(ROOT, 'web/offline_site.cmake')]);
  const now = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
  assert.ok(now.includes("['more/editor.html', '"), 'the new page is not kept');
  const build = (text) => /const BUILD = '([0-9a-f]+)'/.exec(text)[1];
  assert.notEqual(build(now), build(before), 'two builds share a cache name');
});

test('after one visit the game starts offline, and shows the menu', async () => {
  const server = await serveSite(copySite());
  const { page, context } = await openGame(browser, server.url);
  await serviceWorkerInControl(page);
  await server.close();  // the network is gone
  const t0 = Date.now();
  await page.reload();
  await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  await waitForPicture(page, shots.menu, 'the menu, offline');
  assert.ok(Date.now() - t0 < 5000, `the offline start took ${Date.now() - t0} ms`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a new build never mixes with the old one: it takes over at the next start, all at once', async () => {
  const site = copySite();
  const server = await serveSite(site);
  const context = await browser.createBrowserContext();
  let { page } = await openGame(browser, server.url, context);
  await serviceWorkerInControl(page);

  // Build B: every file the page runs carries its mark.
  fs.writeFileSync(path.join(site, 'index.html'),
                   fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<head>', '<head><meta name="mark" content="B">'));
  for (const name of ['page.js', 'controls.js', 'app.js'])
    fs.appendFileSync(path.join(site, name), `\nwindow.vorpelMarks = (window.vorpelMarks || '') + '${name}:B ';\n`);
  fs.appendFileSync(path.join(site, 'page.css'), '\n:root { --mark: B; }\n');
  execFileSync('cmake', ['-DSITE=' + site, '-DTEMPLATE=' + path.join(ROOT, 'web/service_worker.js'), '-P',
                         path.join(ROOT, 'web/offline_site.cmake')]);
  const marks = () => page.evaluate(() => [
    document.querySelector('meta[name=mark]') ? 'B' : 'A',
    ...['page.js', 'controls.js', 'app.js'].map((n) => (window.vorpelMarks || '').includes(n + ':B') ? 'B' : 'A'),
    getComputedStyle(document.documentElement).getPropertyValue('--mark').trim() === 'B' ? 'B' : 'A',
  ]);
  for (let i = 0; i < 2; ++i) {
    await page.reload();
    await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
    const seen = await marks();
    assert.ok(seen.every((m) => m === seen[0]), `the files of two builds mixed: ${seen}`);
    await waitForPicture(page, shots.menu, `the menu after reload ${i + 1}`);
  }
  // Once the new build is kept, the next start is the new build throughout.
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.waiting !== null;
  }, { timeout: 10000 });
  await page.close();
  let seen = [];
  for (let i = 0; i < 10 && seen[0] !== 'B'; ++i) {
    await sleep(300);  // the last page of the old build is gone
    page = await context.newPage();
    await page.goto(server.url);
    await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
    seen = await marks();
    if (seen[0] !== 'B') await page.close();
  }
  assert.deepEqual(seen, ['B', 'B', 'B', 'B', 'B'], 'the new build did not take over');
  await context.close();
  await server.close();
});

async function hide(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page holds still, and the time away is off the clock', async () => {
  const server = await serveSite();
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  // Hidden at the menu for longer than its idle time: shown again, the
  // menu goes on counting where it was, and the demo is not started.
  await sleep(1000);
  await hide(page, true);
  await sleep(6000);
  await hide(page, false);
  await sleep(1500);
  await waitForPicture(page, shots.menu, 'the menu after the page was hidden', { timeout: 100 });
  // The demo, hidden for 10 s, shows the picture it left.
  await sleep(4000);
  const playing = await readCanvas(page);
  assert.ok(differingPixels(playing, shots.menu) > 0, 'the demo did not start');
  await hide(page, true);
  const left = await readCanvas(page);
  await sleep(10000);
  await waitForPicture(page, left, 'the demo\'s picture while hidden', { timeout: 100 });
  await hide(page, false);
  await waitForPicture(page, left, 'the demo\'s picture as it is shown again', { timeout: 100 });
  await sleep(500);
  assert.ok(differingPixels(await readCanvas(page), left) > 0, 'the demo did not go on');
  await context.close();
  await server.close();
});

// Watches, from before the page's first script, what makes the browser poll
// its pads: listeners for their arrival, and looks at them.
const PAD_WATCH = `
  const handlers = new Set();
  window.padWatch = { listeners: () => handlers.size, looks: 0 };
  const listen = window.addEventListener, unlisten = window.removeEventListener;
  window.addEventListener = function(type, handler, ...rest) {
    if (type === 'gamepadconnected') handlers.add(handler);
    return listen.call(this, type, handler, ...rest);
  };
  window.removeEventListener = function(type, handler, ...rest) {
    if (type === 'gamepadconnected') handlers.delete(handler);
    return unlisten.call(this, type, handler, ...rest);
  };
  const look = navigator.getGamepads.bind(navigator);
  navigator.getGamepads = () => { ++window.padWatch.looks; return look(); };`;

// A page of the game whose pad listeners and looks at the pads are
// watched; `lookMs` shortens the page's half-minute look for pads.
async function openWatched(server, lookMs = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 960, height: 720 });
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.evaluateOnNewDocument(PAD_WATCH);
  if (lookMs !== null) {
    await page.evaluateOnNewDocument((ms) => {
      const later = window.setTimeout;
      window.setTimeout = (f, delay, ...rest) => later(f, delay === 30000 ? ms : delay, ...rest);
    }, lookMs);
  }
  await page.goto(server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  return { page, context };
}

test('the page listens for pads a while after it is opened or shown, and always once asked', async () => {
  const server = await serveSite();
  const { page, context } = await openWatched(server, 1500);
  const listeners = () => page.evaluate('window.padWatch.listeners()');
  await page.waitForFunction('window.padWatch.listeners() === 0', { timeout: 5000 });
  assert.equal(await page.evaluate('window.padWatch.looks'), 0, 'the page looked at the pads unasked');
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));  // the player comes back
  assert.equal(await listeners(), 1);
  await page.waitForFunction('window.padWatch.listeners() === 0', { timeout: 5000 });
  await page.click('#pads');
  assert.equal(await page.$eval('#pads', (e) => e.getAttribute('aria-pressed')), 'true');
  await sleep(2500);
  assert.equal(await listeners(), 1, 'the page stopped listening though asked to listen');
  // Off and on again: one listener at a time.
  await page.click('#pads');
  assert.equal(await listeners(), 0);
  await page.click('#pads');
  assert.equal(await listeners(), 1);
  // Kept for the next visit.
  await page.reload();
  await waitForPicture(page, shots.menu, 'the menu');
  await sleep(2500);
  assert.equal(await listeners(), 1, 'the choice was not kept');
  assert.equal(await page.evaluate('window.padWatch.looks'), 0);
  assert.deepEqual(page.errors, []);
  await context.close();
  await server.close();
});

test('a pad picked up after the page opens starts a game and steers, and is listened for at later visits', async () => {
  const server = await serveSite();
  const { page, context } = await openWatched(server);
  await (await page.$('#level-file')).uploadFile(corridor);
  await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('default.txt'));
  // A stand-in for the browser's pads: one pad of the standard layout.
  await page.evaluate(() => {
    const pad = { index: 0, id: 'stand-in', connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                  buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    window.standInPad = pad;
    navigator.getGamepads = () => [pad, null, null, null];
    window.dispatchEvent(new Event('gamepadconnected'));
  });
  await page.waitForFunction(() => document.getElementById('note').textContent.startsWith('A gamepad plays'));
  const button = async (index, pressed) => {
    await page.evaluate((i, p) => { window.standInPad.buttons[i] = { pressed: p, value: p ? 1 : 0 }; }, index, pressed);
    await sleep(150);
  };
  await button(9, true);  // Start: 1
  await button(9, false);
  await waitForPicture(page, shots['corridor-intro'], 'the corridor\'s intro');
  await sleep(2500);
  await button(0, true);  // A: Enter, answers READY
  await button(0, false);
  await sleep(500);
  await page.evaluate(() => { window.standInPad.axes[0] = -0.9; });  // the stick to the left
  await sleep(300);
  await page.evaluate(() => { window.standInPad.axes[0] = 0; });
  await waitForPicture(page, shots['corridor-left'], 'the player at the left end', { timeout: 15000 });
  await button(15, true);  // the d-pad's right
  await button(15, false);
  await waitForPicture(page, shots['corridor-right'], 'the player at the right end', { timeout: 20000 });
  assert.equal(await page.$eval('#pads', (e) => e.getAttribute('aria-pressed')), 'true', 'the pad was not kept');
  assert.deepEqual(page.errors, []);
  await context.close();
  await server.close();
});

test('the hall of fame is saved as a file and loaded back; a broken file changes nothing', async () => {
  const server = await serveSite();
  const { page, context } = await openGame(browser, server.url);
  await waitForPicture(page, shots.menu, 'the menu');
  const folder = scratchFolder('hall-file');
  const good = path.join(folder, 'kept.txt');
  fs.writeFileSync(good, '  1234       FILEY\r\n');
  const broken = path.join(folder, 'broken.txt');
  fs.writeFileSync(broken, 'no score here\r\nnor here\r\n');
  const huge = path.join(folder, 'huge.txt');
  fs.writeFileSync(huge, Buffer.alloc((4 << 20) + 1, 0x41));
  const load = async (file) => {
    await (await page.$('#hall-file')).uploadFile(file);
    await page.waitForFunction((name) => document.getElementById('note').textContent.includes(name), {},
                               path.basename(file));
    return page.$eval('#note', (e) => e.textContent);
  };
  assert.match(await load(good), /taken from kept\.txt/);
  const shown = runRunner('wait 10\nkey 3\nwait 10\nshot hall.png\n', { 'records.txt': good });
  const hall = readPng(path.join(shown, 'hall.png'));
  await page.keyboard.press('3');
  await waitForPicture(page, hall, 'the hall of fame loaded from a file');
  await page.keyboard.press('Enter');
  assert.equal(await load(broken),
               'broken.txt: it holds no record of the hall of fame (a score, then a name, on each line): ' +
               'the hall of fame is as it was.');
  assert.equal(await load(huge),
               'cannot read huge.txt: it holds more than 4 MiB (4194305 bytes); no file of the game is that large');
  await waitForPicture(page, shots.menu, 'the menu');
  await page.keyboard.press('3');
  await waitForPicture(page, hall, 'the hall of fame after the broken files');
  // Saved, it is the game's own file, byte for byte: the one the runner
  // keeps after showing the same hall of fame.
  await page.keyboard.press('Enter');
  const saved = await page.evaluate(async () => {
    let link = null;
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () { link = this; };
    document.getElementById('save-hall').click();
    HTMLAnchorElement.prototype.click = click;
    return { name: link.download, bytes: Array.from(new Uint8Array(await (await fetch(link.href)).arrayBuffer())) };
  });
  assert.equal(saved.name, 'records.txt');
  assert.deepEqual(Buffer.from(saved.bytes), fs.readFileSync(path.join(shown, 'records.txt')));
  await context.close();
  await server.close();
});
