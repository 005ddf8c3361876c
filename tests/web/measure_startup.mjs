// Measures the page's start: from navigation to the drawn menu (the program's first wait for a
// key, mtfPage.menuDrawnAt), each load in a fresh browser context (nothing cached), the pages of
// the given directories taking turns. A measurement, not a test: it prints medians and quartiles.
// Usage: node measure_startup.mjs [--runs N] [--browser chromium|firefox] PAGE_DIR...
//   e.g. node measure_startup.mjs ../../build-web/page /tmp/old/build-web/page
import { spawn } from 'node:child_process';
import net from 'node:net';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const args = process.argv.slice(2);
let runs = 15, engine = 'chromium';
const dirs = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--runs') runs = Number(args[++i]);
  else if (args[i] === '--browser') engine = args[++i];
  else dirs.push(path.resolve(args[i]));
}
if (dirs.length === 0 || !(runs > 0)) {
  console.error('usage: node measure_startup.mjs [--runs N] [--browser chromium|firefox] PAGE_DIR...');
  process.exit(2);
}

async function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const servers = [];
const origins = [];
for (const dir of dirs) {
  const port = await freePort();
  servers.push(spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
                     { stdio: 'ignore' }));
  origins.push(`http://127.0.0.1:${port}`);
}
for (const origin of origins) {
  for (let i = 0; ; ++i) {
    try {
      if ((await fetch(origin + '/index.html')).ok) break;
    } catch { /* not up yet */ }
    if (i > 200) throw new Error(`no server at ${origin}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const browser = engine === 'firefox'
  ? await puppeteer.launch({ browser: 'firefox', executablePath: process.env.MTF_FIREFOX || '/usr/bin/firefox-esr',
                             headless: true })
  : await puppeteer.launch({ executablePath: process.env.MTF_CHROMIUM || '/usr/bin/chromium',
                             args: ['--headless', '--disable-gpu', '--no-first-run', '--no-sandbox'] });
const times = dirs.map(() => []);
const bytes = dirs.map(() => 0);
try {
  for (let run = 0; run < runs; ++run) {
    for (let d = 0; d < dirs.length; ++d) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1400, height: 900 });
      await page.goto(origins[d] + '/index.html', { waitUntil: 'load' });
      await page.waitForFunction(() => window.mtfPage && window.mtfPage.menuDrawnAt > 0, { timeout: 60000, polling: 5 });
      times[d].push(await page.evaluate(() => window.mtfPage.menuDrawnAt));
      if (run === 0)
        bytes[d] = await page.evaluate(() => performance.getEntriesByType('resource')
          .concat(performance.getEntriesByType('navigation'))
          .reduce((sum, e) => sum + (e.encodedBodySize || 0), 0));
      await context.close();
    }
  }
} finally {
  await browser.close();
  for (const s of servers) s.kill();
}

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
console.log(`${engine}, ${runs} loads each at 1400 x 900, navigation to the drawn menu:`);
dirs.forEach((dir, d) => {
  const sorted = [...times[d]].sort((a, b) => a - b);
  console.log(`  ${dir}: median ${quantile(sorted, 0.5).toFixed(0)} ms (quartiles ${quantile(sorted, 0.25).toFixed(0)}` +
              `-${quantile(sorted, 0.75).toFixed(0)} ms, fastest ${sorted[0].toFixed(0)} ms), ` +
              `${(bytes[d] / 1024).toFixed(0)} KiB fetched`);
});
if (dirs.length > 1) {
  const median = (d) => quantile([...times[d]].sort((a, b) => a - b), 0.5);
  for (let d = 1; d < dirs.length; ++d)
    console.log(`  ${dirs[d]} against ${dirs[0]}: ${(median(d) / median(0)).toFixed(2)}x the time ` +
                `(${(median(0) / median(d)).toFixed(2)}x sooner)`);
}
