import { launchBrowser, openGame, serveSite, sleep } from './harness.mjs';
const server = await serveSite(); const browser = await launchBrowser();
const { page } = await openGame(browser, server.url);
if (process.argv[2] === 'demo') await sleep(6500); else { await sleep(1000); await page.keyboard.press(process.argv[2] || '3'); await sleep(1500); }
const cdp = await page.target().createCDPSession();
await cdp.send('Profiler.enable'); await cdp.send('Profiler.setSamplingInterval', {interval: 100});
await cdp.send('Profiler.start'); await sleep(8000);
const { profile } = await cdp.send('Profiler.stop');
const self = new Map(); const byId = new Map(profile.nodes.map(n => [n.id, n]));
const dt = profile.timeDeltas; const counts = new Map();
profile.samples.forEach((id, i) => counts.set(id, (counts.get(id) || 0) + (dt[i] || 0)));
for (const [id, us] of counts) { const n = byId.get(id); const k = n.callFrame.functionName + ' ' + (n.callFrame.url.split('/').pop()); self.set(k, (self.get(k) || 0) + us); }
const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, 25);
for (const [k, us] of top) console.log((us / 1000).toFixed(1).padStart(8), 'ms', k);
await browser.close(); await server.close();
