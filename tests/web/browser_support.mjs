// What the page tests share: the browser they drive (MTF_PAGE_BROWSER chromium or firefox; the
// programs MTF_CHROMIUM, by default /usr/bin/chromium, and MTF_FIREFOX, by default Debian's
// firefox-esr), launched headless with a profile of its own, and a plain static server of the
// built page on a free port.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import puppeteer from 'puppeteer-core';

export const engine = process.env.MTF_PAGE_BROWSER || 'chromium';
assert.ok(engine === 'chromium' || engine === 'firefox', `MTF_PAGE_BROWSER=${engine}: chromium or firefox`);
const chromiumPath = process.env.MTF_CHROMIUM || '/usr/bin/chromium';
const firefoxPath = process.env.MTF_FIREFOX || '/usr/bin/firefox-esr';
export const kWaitLimitMs = 60000;

export async function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
    probe.on('error', reject);
  });
}

async function waitForServer(url) {
  for (let i = 0; i < 200; ++i) {
    try {
      const r = await fetch(url);
      if (r.ok) return;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`static server at ${url} did not answer`);
}

// Serves directory at http://127.0.0.1:PORT once it answers for file; { server, origin }.
export async function serveDirectory(directory, file) {
  const port = await freePort();
  const origin = `http://127.0.0.1:${port}`;
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                   '--directory', directory], { stdio: 'ignore' });
  await waitForServer(`${origin}/${file}`);
  return { server, origin };
}

// Firefox as a test browser: no updates, telemetry or first-run pages, sound allowed.
const kFirefoxPrefs = {
  'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false,
  'datareporting.policy.dataSubmissionEnabled': false, 'toolkit.telemetry.enabled': false,
  'browser.startup.homepage_override.mstone': 'ignore', 'media.autoplay.default': 0,
  'network.captive-portal-service.enabled': false, 'network.connectivity-service.enabled': false,
};

export async function launchBrowser(userDataDir) {
  if (engine === 'firefox') {
    fs.mkdirSync(userDataDir, { recursive: true });
    return puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath, headless: true, userDataDir,
                              extraPrefsFirefox: kFirefoxPrefs, protocolTimeout: kWaitLimitMs * 2 });
  }
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${userDataDir}`, '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath, ignoreDefaultArgs: true, pipe: true,
                            args, protocolTimeout: kWaitLimitMs * 2 });
}
