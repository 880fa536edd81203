import { launchBrowser, openGame, serveSite, sleep } from './harness.mjs';
import fs from 'node:fs';
const server = await serveSite(); const browser = await launchBrowser(); const root = browser.process().pid;
const { page } = await openGame(browser, server.url);
if (process.argv[2] === 'demo') await sleep(6500); else { await sleep(1000); await page.keyboard.press(process.argv[2] || '3'); await sleep(1500); }
function snap() { const m = new Map(); for (const e of fs.readdirSync('/proc')) { if (!/^\d+$/.test(e)) continue; try { const s = fs.readFileSync(`/proc/${e}/stat`, 'latin1'); const f = s.slice(s.lastIndexOf(')') + 2).split(' '); const cmd = fs.readFileSync(`/proc/${e}/cmdline`, 'latin1'); if (!cmd.includes('chrom')) continue; const type = (cmd.match(/--type=([a-z-]+)/) || [0, 'browser'])[1]; m.set(+e, [type, (+f[11] + +f[12])]); } catch {} } return m; }
const a = snap(); await sleep(10000); const b = snap();
for (const [pid, [type, t]] of b) { const d = t - (a.get(pid)?.[1] ?? 0); if (d > 0) console.log(pid, type, d * 10, 'ms'); }
await browser.close(); await server.close();
