// What the web page's tests stand on: the site served on 127.0.0.1, headless
// Chromium driven by puppeteer-core, the canvas read back, and the headless
// runner's pictures of the same moments to compare it with.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const ROOT = path.resolve(import.meta.dirname, '../..');
export const SITE = path.resolve(process.env.VORPEL_SITE || path.join(ROOT, 'build-web/site'));
export const NATIVE_BUILD = path.resolve(process.env.VORPEL_NATIVE_BUILD || path.join(ROOT, 'build'));
export const FIXTURES = path.join(import.meta.dirname, 'fixtures');
// Where the player's folder lives in the page, and so its IndexedDB database.
export const PLAYER_FOLDER = '/home/web_user/.local/share/vorpel';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Presses the keys one after another, as a quick typist would.
export async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await sleep(60);
  }
}

// A folder of its own under the system's temporary folder, taken away when
// the process ends (by then every browser using one has closed).
const scratch = [];
export function scratchFolder(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `vorpel-web-${name}-`));
  scratch.push(folder);
  return folder;
}
process.on('exit', () => {
  for (const folder of scratch) fs.rmSync(folder, { recursive: true, force: true, maxRetries: 2 });
});

// ---- the site, served as any static server would

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

export async function serveSite(site = SITE) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const name = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname.slice(1));
    const file = path.join(site, name);
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // A test that fails before closing its server must not keep the process
  // alive: the run would hang instead of reporting the failure.
  server.unref();
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

// ---- the browser

export async function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.VORPEL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: scratchFolder('profile'),
    // Without the background-networking flags Chromium keeps calling home,
    // which a closed network refuses.
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// A page of the game in a browser context of its own (its own IndexedDB),
// once the first picture is on the canvas. `errors` collects the page's
// uncaught errors.
export async function openGame(browser, url, context = null, viewport = { width: 960, height: 720 }) {
  const ownContext = context || (await browser.createBrowserContext());
  const page = await ownContext.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  return { page, context: ownContext };
}

// A phone held on its side, and upright: a touch screen and no keyboard.
export const PHONE_SIZES = [
  { width: 844, height: 390, isMobile: true, hasTouch: true },
  { width: 390, height: 844, isMobile: true, hasTouch: true },
];

// ---- pictures

// The canvas's drawing buffer: { width, height, rgba }.
export async function readCanvas(page) {
  const picture = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width: picture.width, height: picture.height, rgba: Buffer.from(picture.base64, 'base64') };
}

// A PNG as the runner writes it (8 bits a channel, RGB or RGBA, not
// interlaced), any filter: { width, height, rgba }.
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error(`${file}: a PNG kind the tests do not read`);
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let p;
      switch (filter) {
        case 0: p = 0; break;
        case 1: p = a; break;
        case 2: p = b; break;
        case 3: p = (a + b) >> 1; break;
        case 4: {
          const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
          p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw new Error(`${file}: bad filter ${filter}`);
      }
      rows[y * stride + x] = (v + p) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; ++i) {
    rgba[4 * i] = rows[i * channels];
    rgba[4 * i + 1] = rows[i * channels + 1];
    rgba[4 * i + 2] = rows[i * channels + 2];
    rgba[4 * i + 3] = channels === 4 ? rows[i * channels + 3] : 255;
  }
  return { width, height, rgba };
}

// The pixels of the rectangle (x, y, w, h) of a picture, as a new picture.
export function crop(picture, x, y, w, h) {
  const rgba = Buffer.alloc(w * h * 4);
  for (let row = 0; row < h; ++row)
    picture.rgba.copy(rgba, row * w * 4, ((y + row) * picture.width + x) * 4, ((y + row) * picture.width + x + w) * 4);
  return { width: w, height: h, rgba };
}

// How many pixels differ; every pixel when the sizes differ.
export function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Math.max(a.width * a.height, b.width * b.height);
  let count = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2] ||
        a.rgba[i + 3] !== b.rgba[i + 3])
      ++count;
  return count;
}

// Waits until the canvas (or its rectangle `area`, [x, y, w, h]) shows the
// expected picture, pixel for pixel; fails naming how many pixels still
// differ, and keeps the canvas as a PNG for a look.
export async function waitForPicture(page, expected, what, { timeout = 8000, area = null } = {}) {
  const until = Date.now() + timeout;
  let differing = -1;
  for (;;) {
    let shown = await readCanvas(page);
    if (area) shown = crop(shown, ...area);
    differing = differingPixels(shown, expected);
    if (differing === 0) return;
    if (Date.now() > until) break;
    await sleep(50);
  }
  const kept = path.join(scratchFolder('failed'), `${what.replace(/\W+/g, '-')}.png`);
  const png = await page.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  fs.writeFileSync(kept, Buffer.from(png.split(',')[1], 'base64'));
  throw new Error(`the canvas never showed ${what}: ${differing} pixels differ (the canvas is kept in ${kept})`);
}

// ---- the headless runner's pictures

// Runs the native headless runner in a fresh game folder holding the game's
// data files and `files` ({ name: source path }), and returns the folder.
export function runRunner(script, files = {}) {
  const folder = scratchFolder('runner');
  for (const name of ['default.pcx', 'default.txt', 'demo.txt'])
    fs.copyFileSync(path.join(ROOT, 'data', name), path.join(folder, name));
  for (const [name, source] of Object.entries(files)) fs.copyFileSync(source, path.join(folder, name));
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  execFileSync(path.join(NATIVE_BUILD, 'runner/vorpel-run'), ['--seed', '1', '--script', 'script.txt'], {
    cwd: folder,
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  return folder;
}

// Builds a level file from a folder of level sources with the level tool.
export function buildLevels(sources, out) {
  execFileSync(path.join(NATIVE_BUILD, 'tools/levels/vorpel-levels'), ['build', sources, out], {
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  return out;
}

// ---- the player's folder in the browser

// The bytes of a file of the player's folder as IndexedDB keeps them, or
// null when it keeps none.
export async function keptFile(page, name) {
  const bytes = await page.evaluate(
    (folder, file) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open(folder);
        open.onerror = () => reject(new Error(String(open.error)));
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) {
            db.close();
            resolve(null);
            return;
          }
          const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(`${folder}/${file}`);
          get.onerror = () => reject(new Error(String(get.error)));
          get.onsuccess = () => {
            db.close();
            resolve(get.result ? Array.from(get.result.contents) : null);
          };
        };
      }),
    PLAYER_FOLDER,
    name);
  return bytes === null ? null : Buffer.from(bytes);
}

// The player's records.txt as the page keeps it, once it holds `name`
// (waiting up to 5 s for the save); whatever is kept by then, or null.
export async function keptRecordsWith(page, name) {
  let records = null;
  for (let i = 0; i < 50 && !(records && records.includes(name)); ++i) {
    await sleep(100);
    records = await keptFile(page, 'records.txt');
  }
  return records;
}

// The hall of fame as the runner shows it with this records.txt (a path).
export function runnerHallOfFame(recordsPath) {
  return readPng(path.join(runRunner('wait 10\nkey 3\nwait 10\nshot hall.png\n', { 'records.txt': recordsPath }),
                           'hall.png'));
}
