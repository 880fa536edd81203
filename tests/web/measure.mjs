// Measures the web page as a player meets it: the bytes the site transfers
// (each file gzipped), the time from navigation to the first picture, online
// and offline (a reload served by the service worker with the network
// gone), and Chromium's share of one core (all its processes) while the game
// waits at a still screen and while the demo plays, beside what a bare
// canvas shown as often costs (the floor under any page that shows every
// picture). Not a test: it prints numbers.
//   node tests/web/measure.mjs [SECONDS]    (after scripts/build-web.sh)

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchBrowser, openGame, serveSite, SITE, sleep } from './harness.mjs';

const seconds = Number(process.argv[2] || 20);
const CLOCK_TICKS = 100;  // the kernel's USER_HZ for /proc/*/stat

// CPU seconds used so far by the process and all its descendants, by the
// kind of process (Chromium's --type: renderer, gpu-process, utility...;
// the browser process has none).
function cpuSeconds(root) {
  const parents = new Map();
  const used = new Map();
  const kinds = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const command = fs.readFileSync(`/proc/${entry}/cmdline`, 'latin1');
      parents.set(Number(entry), Number(fields[1]));
      used.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS);
      kinds.set(Number(entry), (/--type=([a-z-]+)/.exec(command) || [null, 'browser'])[1]);
    } catch {
      // Gone meanwhile.
    }
  }
  const total = new Map();
  for (const [pid, cpu] of used) {
    for (let p = pid; p > 1; p = parents.get(p) || 0) {
      if (p === root) {
        total.set(kinds.get(pid), (total.get(kinds.get(pid)) || 0) + cpu);
        break;
      }
    }
  }
  return total;
}

async function share(pid, what, duration) {
  const cpu0 = cpuSeconds(pid);
  const t0 = performance.now();
  await sleep(duration * 1000);
  const seconds = (performance.now() - t0) / 1000;
  const cpu1 = cpuSeconds(pid);
  const parts = [];
  let all = 0;
  for (const [kind, cpu] of cpu1) {
    const percent = ((cpu - (cpu0.get(kind) || 0)) / seconds) * 100;
    all += percent;
    if (percent >= 0.05) parts.push(`${kind} ${percent.toFixed(1)}`);
  }
  console.log(`${what}: ${all.toFixed(1)} % of one core over ${duration} s (${parts.join(', ') || 'nothing'})`);
}

const BARE_PAGE = `<!DOCTYPE html>
<body style="margin: 0; background: #000; overflow: hidden; display: flex; justify-content: center; height: 100vh">
<canvas width="320" height="200" style="width: min(100vw, calc(100vh * 4 / 3)); height: min(75vw, 100vh);
        image-rendering: pixelated"></canvas>
<script>
  const context = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: true });
  const picture = context.createImageData(320, 200);
  picture.data.fill(170);
  setInterval(() => context.putImageData(picture, 0, 0), 1000 / 18.2065);
</script>`;

let total = 0;
for (const name of fs.readdirSync(SITE, { recursive: true }).sort()) {
  if (fs.statSync(path.join(SITE, name)).isDirectory()) continue;
  const gz = zlib.gzipSync(fs.readFileSync(path.join(SITE, name)), { level: 9 }).length;
  total += gz;
  console.log(`  ${name}: ${gz} bytes gzipped`);
}
console.log(`site: ${total} bytes gzipped (${(total / 1e6).toFixed(3)} MB)`);

const server = await serveSite();
const browser = await launchBrowser();
const pid = browser.process().pid;
try {
  const { page } = await openGame(browser, server.url);
  console.log(`first picture: ${Math.round(await page.evaluate('window.vorpelFirstPicture'))} ms after navigation`);
  // The menu starts the demo after 5 s: it is measured in between, once the
  // page has settled.
  await sleep(1000);
  await share(pid, 'menu, idle just after loading (the page still settling)', 3.5);
  await sleep(1500);
  // The page listens for pads for its first half minute (controls.js).
  await share(pid, 'demo playing, the page still listening for pads', seconds);
  await page.keyboard.press('x');  // ends the demo
  await sleep(1000);
  await page.keyboard.press('3');  // the hall of fame waits for a key as long as it likes
  await sleep(1000);
  await share(pid, 'hall of fame, idle', seconds);
  // Back at the menu, the page settled: it waits for a key, and starts the
  // demo after 5 s.
  await page.keyboard.press('x');
  await sleep(1000);
  await share(pid, 'menu, idle', 3.5);
  await sleep(3000);  // the demo starts after 5 s at the menu
  await share(pid, 'demo playing', seconds);

  // Offline: once the service worker serves the page, the network goes.
  await page.evaluate(() => navigator.serviceWorker.ready);
  if (!(await page.evaluate('navigator.serviceWorker.controller !== null'))) await page.reload();
  await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 10000 });
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForFunction('window.vorpelFirstPicture !== undefined', { timeout: 10000 });
  console.log(`first picture offline: ${Math.round(await page.evaluate('window.vorpelFirstPicture'))} ms after navigation`);

  // The floor under the demo's figure: a bare page that only puts the same
  // 320 x 200 picture on a canvas, shown as the game's is, as often as the
  // game shows one. What the browser spends on that is no page's to save.
  await page.close();
  const bare = await browser.newPage();
  await bare.setViewport({ width: 960, height: 720 });
  await bare.setContent(BARE_PAGE);
  await sleep(1500);
  await share(pid, 'a bare canvas shown 18.2 times a second (for comparison)', seconds);
} finally {
  await browser.close();
  await server.close();
}
