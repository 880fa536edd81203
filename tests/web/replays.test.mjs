// Replays on the web page, in headless Chromium: a game played in the page
// is kept and listed, and its bytes verify with the native runner; a replay
// the native runner made plays from a link and verifies in the page; what
// is no replay is refused with a line on the page.
// Needs the site (scripts/build-web.sh) and the native runner (build/).

import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { NATIVE_BUILD, ROOT, launchBrowser, openGame, press, scratchFolder, serveSite, sleep } from './harness.mjs';

const RUNNER = path.join(NATIVE_BUILD, 'runner/vorpel-run');

let server;
let browser;

before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');

// A page whose console lines are kept from its first moment.
async function openWithConsole(url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.lines = [];
  page.errors = [];
  page.on('console', (message) => page.lines.push(message.text()));
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  return { page, context };
}

test('a game played in the page is kept and listed, its bytes verify natively, and it is watched again', async () => {
  const { page, context } = await openGame(browser, server.url);
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await sleep(300);
  await press(page, '1');
  await sleep(2500);  // the intro's 1.5 seconds, then the ready prompt
  await press(page, 'x', 'ArrowLeft');
  await sleep(1200);
  await press(page, 'ArrowUp');
  await sleep(1200);
  await press(page, 'F8');

  await page.click('#replays summary');
  await page.waitForFunction(() => document.querySelectorAll('#replay-list li').length === 1, { timeout: 10000 });
  const item = await page.$eval('#replay-list li', (li) => ({ file: li.dataset.file, text: li.textContent }));
  assert.match(item.text, /score \d+, level 1, /);
  assert.match(item.file, /^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d_\d+\.vreplay$/);
  const bytes = await page.evaluate(
    (file) => Array.from(window.Module.FS.readFile('/home/web_user/.local/share/vorpel/replays/' + file)), item.file);

  const folder = scratchFolder('replay');
  fs.writeFileSync(path.join(folder, item.file), Buffer.from(bytes));
  const ran = spawnSync(RUNNER, ['--data', path.join(ROOT, 'data'), '--verify', path.join(folder, item.file)],
                        { encoding: 'utf8' });
  assert.equal(ran.stderr, '');
  assert.equal(ran.status, 0);
  assert.match(ran.stdout, /^score \d+, level 1, lives 3, frames \d+: verified\n$/);

  // Kept by the browser: after a reload it is listed still, and Watch plays it.
  await page.reload();
  await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  await page.click('#replays summary');
  await page.waitForFunction(() => document.querySelectorAll('#replay-list li').length === 1, { timeout: 10000 });
  await Promise.all([page.waitForNavigation(), page.click('#replay-list li button')]);
  const until = Date.now() + 20000;
  while (!lines.some((line) => line.endsWith(': verified'))) {
    assert.ok(Date.now() < until, `the replay never ended verified: ${lines.join(' | ')}`);
    await sleep(100);
  }
  assert.equal(lines.find((line) => line.endsWith(': verified')), 'vorpel: the replay: ' + ran.stdout.trim());
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a replay the native runner made plays from a link and verifies in the page', async () => {
  const folder = scratchFolder('native');
  for (const name of ['default.pcx', 'default.txt', 'demo.txt'])
    fs.copyFileSync(path.join(ROOT, 'data', name), path.join(folder, name));
  fs.writeFileSync(path.join(folder, 'script.txt'),
                   'wait 10\nkey 1\nwait 32\nkey x\nwait 20\nkey LEFT\nwait 20\nkey UP\nwait 10\nkey F8\nwait 5\n');
  execFileSync(RUNNER, ['--seed', '7', '--script', 'script.txt', '--record', 'game.vreplay'], { cwd: folder });
  const expected = execFileSync(RUNNER, ['--verify', 'game.vreplay'], { cwd: folder, encoding: 'utf8' });

  const { page, context } = await openWithConsole(server.url + '#replay=' + base64url(
    fs.readFileSync(path.join(folder, 'game.vreplay'))));
  assert.equal(await page.evaluate(() => location.hash), '', 'a reload shows the game, not the replay again');
  const until = Date.now() + 20000;
  while (!page.lines.some((line) => line.endsWith(': verified'))) {
    assert.ok(Date.now() < until, `the replay never ended verified: ${page.lines.join(' | ')}`);
    await sleep(100);
  }
  assert.equal(page.lines.find((line) => line.endsWith(': verified')), 'vorpel: the replay: ' + expected.trim());
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('what is no replay is refused with a line on the page', async () => {
  // A link whose bytes are no replay: the game's own word.
  const linked = await openWithConsole(server.url + '#replay=' + base64url(Buffer.from('VRPX and more')));
  await linked.page.waitForFunction(
    () => document.getElementById('replay-note').textContent === 'the replay cannot be played: it is not a replay',
    { timeout: 10000 });
  await linked.context.close();

  // A dropped file that is no replay: the page's.
  const { page, context } = await openGame(browser, server.url);
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['a level, perhaps'], 'bad.vreplay'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await page.waitForFunction(() => document.getElementById('replay-note').textContent === 'bad.vreplay is not a replay.',
                             { timeout: 5000 });
  assert.equal(await page.$eval('#note', (n) => n.textContent), '', 'the level drop never saw it');
  await context.close();
});
