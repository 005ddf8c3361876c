// The browser page in a real headless browser, served by a plain static server: the same machine
// must give the same picture as the native headless runner, pixel for pixel, for the same keys.
// Usage: node --test page.test.mjs   (MTF_PAGE_DIR and MTF_NATIVE_BIN_DIR name the two builds;
// by default build-web/page and build/bin of this tree; MTF_PLOTTER_STANDIN the pty plotter
// stand-in, by default build/tests/plotter_standin). The timings are reported, not judged.
// MTF_PAGE_BROWSER=firefox runs the same tests in Firefox (MTF_FIREFOX, by default Debian's
// firefox-esr) over WebDriver BiDi instead of Chromium (MTF_CHROMIUM) over its own protocol.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { PNG } from 'pngjs';
import { engine, kWaitLimitMs, launchBrowser, serveDirectory } from './browser_support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const pageDir = process.env.MTF_PAGE_DIR || path.join(root, 'build-web/page');
const nativeBinDir = process.env.MTF_NATIVE_BIN_DIR || path.join(root, 'build/bin');
const kWidth = 640, kHeight = 400;

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'mtf_page_'));
let server, browser, origin;
const offSiteRequests = [];
const pageRequests = [];  // every same-origin request, by path
const refusedPaths = new Set();  // same-origin paths the server seems not to have
const timings = [];

// ---- the native side: the headless runner in a directory of its own (it keeps MTFSIMUL.DEF there)

let nativeRuns = 0;
function nativeDirectory(settingsBytes) {
  const dir = path.join(scratch, `native${++nativeRuns}`);
  fs.mkdirSync(dir);
  for (const name of ['mtfsimul', 'optiwav', 'MTFSIMUL.HLP', 'MTFSIMUL_EN.HLP', 'font_rom.bin']) {
    try {
      fs.linkSync(path.join(nativeBinDir, name), path.join(dir, name));
    } catch {
      fs.copyFileSync(path.join(nativeBinDir, name), path.join(dir, name));
      fs.chmodSync(path.join(dir, name), 0o755);
    }
  }
  if (settingsBytes) fs.writeFileSync(path.join(dir, 'MTFSIMUL.DEF'), settingsBytes);
  return dir;
}

// Runs the key script with a snap at its end; returns the snap's RGB pixels and the wall time.
function nativeSnap(keys, dir = nativeDirectory(), options = [], program = 'mtfsimul') {
  const snapPath = path.join(dir, 'snap.png');
  const started = process.hrtime.bigint();
  const run = spawnSync(path.join(dir, program), ['--headless', '-', ...options],
                        { input: `${keys}\nsnap ${snapPath}\n`, cwd: dir });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  assert.equal(run.status, 3, `native run of "${keys}": ${run.stderr}`);  // script used up
  const png = PNG.sync.read(fs.readFileSync(snapPath));
  assert.equal(png.width, kWidth);
  assert.equal(png.height, kHeight);
  return { rgba: png.data, ms, dir };
}

// ---- the browser side

async function openPage(userDataDir) {
  browser = await launchBrowser(userDataDir);
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith(origin + '/') || url.startsWith('data:') || url.startsWith('blob:')) {
      if (url.startsWith(origin + '/')) pageRequests.push(url.slice(origin.length));
      if (refusedPaths.has(url.slice(origin.length))) request.abort();
      else request.continue();
    } else {
      offSiteRequests.push(url);
      request.abort();
    }
  });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error('page console:', m.text()); });
  return page;
}

async function load(page, file = 'index.html') {
  await page.goto(origin + '/' + file, { waitUntil: 'load' });
  await waitIdle(page);
}

// Waits until the program waits for a key with every event taken and the picture of the blink
// phase a snap shows on the canvas; returns the canvas pixels (RGBA) read in that same moment.
async function waitIdle(page) {
  const base64 = await page.evaluate(async (limitMs) => {
    const started = performance.now();
    for (;;) {
      const p = window.mtfPage;
      if (p && p.ended !== null) throw new Error('the program ended with status ' + p.ended);
      if (p && p.idle && p.queue.length === 0 && p.lastBlinkVisible && p.frames > 0) {
        const canvas = document.getElementById('screen');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000)
          text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        return btoa(text);
      }
      if (performance.now() - started > limitMs) throw new Error('the page never waited for a key');
      await new Promise((r) => setTimeout(r, 5));
    }
  }, kWaitLimitMs);
  return Buffer.from(base64, 'base64');
}

// Presses keys as the native script names them ("text" is typed), each when the program waits
// for a key, as the headless runner gives them: a key typed ahead while a screen is being drawn
// may be flushed by the program, as on the machine.
const kPuppeteerKeys = { RETURN: 'Enter', ESC: 'Escape', UP: 'ArrowUp', DOWN: 'ArrowDown',
                         LEFT: 'ArrowLeft', RIGHT: 'ArrowRight', HOME: 'Home', HELP: 'End',
                         ROLLUP: 'PageDown', ROLLDOWN: 'PageUp', BS: 'Backspace', TAB: 'Tab',
                         DEL: 'Delete', INS: 'Insert', COPY: 'F12' };
async function press(page, keys) {
  for (const token of keys.match(/"[^"]*"|\S+/g) || []) {
    if (token.startsWith('"')) {
      for (const character of token.slice(1, -1)) {
        await waitIdle(page);
        await page.keyboard.type(character);
      }
    } else {
      assert.ok(kPuppeteerKeys[token], `no browser key for ${token}`);
      await waitIdle(page);
      await page.keyboard.press(kPuppeteerKeys[token]);
    }
  }
}

// Two pictures of width x height RGBA pixels (the screen's size unless given) are the same.
function assertSamePicture(canvasRgba, snapRgba, what, width = kWidth, height = kHeight) {
  assert.equal(canvasRgba.length, width * height * 4, `${what}: canvas size`);
  assert.equal(snapRgba.length, width * height * 4, `${what}: native picture size`);
  let differing = 0, first = -1;
  for (let i = 0; i < width * height; ++i) {
    const o = i * 4;
    if (canvasRgba[o] !== snapRgba[o] || canvasRgba[o + 1] !== snapRgba[o + 1] ||
        canvasRgba[o + 2] !== snapRgba[o + 2]) {
      if (first < 0) first = i;
      ++differing;
    }
  }
  if (differing === 0) return;
  // Both pictures are kept for a look: MTF_PAGE_FAILURE_DIR, or the system's temporary directory.
  const keep = process.env.MTF_PAGE_FAILURE_DIR || path.join(os.tmpdir(), 'mtf_page_failures');
  fs.mkdirSync(keep, { recursive: true });
  const base = path.join(keep, what.replace(/[^A-Za-z0-9]+/g, '_'));
  for (const [suffix, rgba] of [['page', canvasRgba], ['native', snapRgba]]) {
    const png = new PNG({ width, height });
    Buffer.from(rgba).copy(png.data);
    for (let i = 3; i < png.data.length; i += 4) png.data[i] = 255;
    fs.writeFileSync(`${base}.${suffix}.png`, PNG.sync.write(png));
  }
  assert.fail(`${what}: ${differing} pixels differ, the first at (${first % width}, ` +
              `${Math.floor(first / width)}); both pictures are in ${base}.*.png`);
}

// The RGBA pixels of the canvas id, at its own size.
async function canvasPixels(page, id) {
  const { width, height, base64 } = await page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  }, id);
  return { width, height, rgba: Buffer.from(base64, 'base64') };
}

// The first page prnview writes of a printer file: its picture and the line it says about it.
function prnviewFirstPage(file) {
  const prefix = file.replace(/\.prn$/, '');
  const run = spawnSync(path.join(nativeBinDir, 'prnview'), [file, prefix]);
  assert.equal(run.status, 0, `prnview ${file}: ${run.stderr}`);
  return { png: PNG.sync.read(fs.readFileSync(prefix + '-1.png')), said: String(run.stdout) };
}

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'mtfsimul.wasm')), `no page built in ${pageDir}`);
  ({ server, origin } = await serveDirectory(pageDir, 'index.html'));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  for (const t of timings) console.log(t);
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the page shows what the native runner snaps for the same keys', async () => {
  const page = await openPage(path.join(scratch, 'profile1'));
  await load(page);
  const startUp = await page.evaluate(() => ({ ready: window.mtfPage.runtimeReadyAt,
                                                menu: window.mtfPage.menuDrawnAt }));
  timings.push(`page (${engine}): start-up to the drawn menu ${startUp.menu.toFixed(0)} ms from navigation ` +
               `(code and packed files in at ${startUp.ready.toFixed(0)} ms)`);

  // Both browsers validate SIMD128: the page loaded the program built for it, and only that.
  assert.deepEqual(pageRequests.filter((p) => p.endsWith('.wasm')), ['/mtfsimul_simd128.wasm'],
                   'the SIMD128 build alone');

  // The packed files came as one gzip file and are the native build's files, byte for byte.
  assert.deepEqual(pageRequests.filter((p) => /packed|\.data$/.test(p)), ['/packed_files.gz'],
                   'one packed file, no per-program data file');
  for (const [packed, native] of [['/packed/font_rom.bin', 'font_rom.bin'], ['/packed/MTFSIMUL.HLP', 'MTFSIMUL.HLP']]) {
    const digest = await page.evaluate(async (file) => {
      const hash = await crypto.subtle.digest('SHA-256', FS.readFile(file));
      return Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('');
    }, packed);
    const expected = crypto.createHash('sha256').update(fs.readFileSync(path.join(nativeBinDir, native))).digest('hex');
    assert.equal(digest, expected, `${packed} as the native ${native}`);
  }

  const first = nativeSnap('');
  timings.push(`native: start-up to the drawn menu, headless ${first.ms.toFixed(0)} ms (whole run)`);
  assertSamePicture(await waitIdle(page), first.rgba, 'first screen');

  // A 25-term Coltman graph: the computation starts at the last RETURN.
  const graphKeys = 'DOWN DOWN RETURN HOME "25" RETURN';
  await press(page, graphKeys);
  await waitIdle(page);
  await page.keyboard.press('Enter');
  const graph = await waitIdle(page);
  const { ms, shownMs } = await page.evaluate(() => ({
    ms: window.mtfPage.idleSince - window.mtfPage.lastKeyDown,
    shownMs: window.mtfPage.shownBeforeIdle - window.mtfPage.lastKeyDown,
  }));
  const nativeGraph = nativeSnap(graphKeys + ' RETURN');
  // The native figure: the fastest of five headless runs with and without that RETURN (virtual
  // time: the program's timed waits take no time there, on the page they take their time).
  const fastest = (keys) => Math.min(...[1, 2, 3, 4, 5].map(() => nativeSnap(keys).ms));
  const nativeWith = fastest(graphKeys + ' RETURN'), nativeWithout = fastest(graphKeys);
  timings.push(`page (${engine}): RETURN to the finished 25-term Coltman graph on the canvas ${shownMs.toFixed(0)} ms, ` +
               `to the next key wait ${ms.toFixed(0)} ms (the program first waits for RETURN to be let go)`);
  timings.push(`native: the headless run to the same graph ${nativeWith.toFixed(0)} ms, ` +
               `${(nativeWith - nativeWithout).toFixed(0)} ms more than the run up to that RETURN`);
  assertSamePicture(graph, nativeGraph.rgba, '25-term Coltman graph');

  // A term count out of range: the message and the error tone, through Web Audio.
  await page.reload({ waitUntil: 'load' });
  const refusedKeys = 'DOWN DOWN RETURN HOME "26" RETURN';
  await press(page, refusedKeys);
  const refused = await waitIdle(page);
  const traceDir = nativeDirectory();
  const tracePath = path.join(traceDir, 'trace.txt');
  assertSamePicture(refused, nativeSnap(refusedKeys, traceDir, ['--trace', tracePath]).rgba,
                    'term count refused');
  const nativeBeeps = fs.readFileSync(tracePath, 'latin1').split('\n')
    .filter((l) => l.startsWith('beep ')).map((l) => Number(l.slice(5)));
  const tones = await page.evaluate(() => window.mtfPage.tones);
  assert.deepEqual(tones.map((t) => t.ms), nativeBeeps, 'the tones of the native trace');
  assert.ok(tones.every((t) => t.audible), 'each tone went to Web Audio');

  // Back to the menu, then the description viewer of the first item.
  await page.reload({ waitUntil: 'load' });
  await waitIdle(page);
  await press(page, 'HELP');
  assertSamePicture(await waitIdle(page), nativeSnap('HELP').rgba, 'description viewer');
  await press(page, 'ROLLUP');
  assertSamePicture(await waitIdle(page), nativeSnap('HELP ROLLUP').rgba, 'description viewer, next page');

  // The mouse on the canvas: the click that gives the canvas the focus does only that; then the
  // right button is ESC (out of the viewer), the left one RETURN.
  const box = await (await page.$('#screen')).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'left' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the click focused the canvas');
  assertSamePicture(await waitIdle(page), nativeSnap('HELP ROLLUP').rgba, 'after the click that focused the canvas');
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'right' });
  await waitIdle(page);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'left' });
  assertSamePicture(await waitIdle(page), nativeSnap('HELP ROLLUP MOUSE-RIGHT MOUSE-LEFT').rgba,
                    'after the mouse buttons');

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});

// WCAG contrast of two CSS colours "rgb(r, g, b)".
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, bl] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The screen canvas's box, the page's width and the device pixel ratio, after a resize settled.
async function screenBox(page, width, height) {
  await page.setViewport({ width, height });
  await page.waitForFunction((w) => document.documentElement.clientWidth <= w && window.innerWidth === w,
                             { timeout: kWaitLimitMs }, width);
  await new Promise((r) => setTimeout(r, 100));
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { left: box.left, right: box.right, top: box.top, bottom: box.bottom, width: box.width,
             height: box.height, pageWidth: document.documentElement.clientWidth,
             innerHeight: window.innerHeight, ratio: window.devicePixelRatio };
  });
}

test('the page shows the screen at a whole scale, the plot in view, readable links and the guide', async () => {
  const page = await openPage(path.join(scratch, 'profile9'));
  await load(page);
  // Window size -> device pixels per machine dot: the largest whole number that fits beside the
  // side column (under it below 980 px) and the window's height; 0 = too small, shrunk to fit.
  const cases = [[1400, 900, 1], [2000, 1300, 2], [2700, 1400, 3], [1000, 1000, 1], [900, 1000, 1],
                 [600, 500, 0]];
  for (const [width, height, factor] of cases) {
    const box = await screenBox(page, width, height);
    const what = `${width} x ${height}`;
    if (factor > 0) {
      assert.equal(box.width * box.ratio, factor * kWidth, `${what}: screen width in device pixels`);
      assert.equal(box.height * box.ratio, factor * kHeight, `${what}: screen height in device pixels`);
    } else {
      assert.ok(box.width < kWidth && box.width > 0, `${what}: shrunk (${box.width} px wide)`);
      assert.equal(box.height * kWidth, box.width * kHeight, `${what}: the machine's proportions`);
    }
    assert.ok(box.left >= 0 && box.right <= box.pageWidth && box.top >= 0 && box.bottom <= box.innerHeight,
              `${what}: the whole screen in view (${JSON.stringify(box)})`);
    if (width < 980)
      assert.ok(Math.abs(box.left - (box.pageWidth - box.right)) <= 1, `${what}: the screen centred`);
  }

  // Every link against the page's background, and the guide behind its link.
  const links = await page.evaluate(() => [...document.querySelectorAll('a')].map((a) => {
    let e = a, background = 'rgba(0, 0, 0, 0)';
    while (e && /rgba\(0, 0, 0, 0\)|transparent/.test(background)) {
      background = getComputedStyle(e).backgroundColor;
      e = e.parentElement;
    }
    return { text: a.textContent, href: a.getAttribute('href'), color: getComputedStyle(a).color, background };
  }));
  assert.ok(links.length >= 3, 'the program links and the guide link');
  for (const l of links)
    assert.ok(contrast(l.color, l.background) >= 4.5,
              `link "${l.text}": ${l.color} on ${l.background}, contrast ${contrast(l.color, l.background).toFixed(2)}`);
  const guide = links.find((l) => l.href === 'guide.html');
  assert.ok(guide, 'a link to the guide');
  const guideCheck = await page.evaluate(async () => {
    const text = await (await fetch('guide.html')).text();
    const pictures = [...new DOMParser().parseFromString(text, 'text/html').querySelectorAll('img')];
    const sizes = await Promise.all(pictures.map((img) => new Promise((resolve) => {
      const probe = new Image();
      probe.onload = () => resolve(probe.naturalWidth + 'x' + probe.naturalHeight);
      probe.onerror = () => resolve('missing ' + img.getAttribute('src'));
      probe.src = img.getAttribute('src');
    })));
    return { title: text.match(/<h1>(.*?)<\/h1>/)?.[1], sizes };
  });
  assert.match(guideCheck.title, /guide in English/);
  assert.ok(guideCheck.sizes.length >= 10, 'the guide shows its pictures');
  // Every picture is there; the screens' at the screen's size (mtfcalc's plots have their own).
  for (const size of guideCheck.sizes) assert.match(size, /^\d+x\d+$/);
  assert.ok(guideCheck.sizes.filter((size) => size === '640x400').length >= 10, 'the screens at 640 x 400');

  // After a plot at 1400 x 900, the whole plot preview is in view beside the screen, unscrolled.
  await screenBox(page, 1400, 900);
  await press(page, 'DOWN DOWN RETURN HOME "4" RETURN RETURN DOWN RETURN DOWN DOWN RETURN');
  await waitIdle(page);
  await page.waitForFunction(() => window.mtfPage.jobs.length === 1, { timeout: kWaitLimitMs });
  const view = await page.evaluate(() => {
    const plot = document.getElementById('plot').getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    return { plot: { left: plot.left, right: plot.right, top: plot.top, bottom: plot.bottom, height: plot.height },
             screenRight: screen.right, scrollY: window.scrollY, width: document.documentElement.clientWidth,
             height: window.innerHeight };
  });
  assert.equal(view.scrollY, 0);
  assert.ok(view.plot.top >= 0 && view.plot.bottom <= view.height && view.plot.right <= view.width,
            `the plot preview in view: ${JSON.stringify(view)}`);
  assert.ok(view.plot.left >= view.screenRight, 'the plot beside the screen');
  assert.ok(view.plot.height >= 300, `the plot large enough to read (${view.plot.height} px high)`);

  // Then a hard copy: its preview and the plot's both in view beside the screen, unscrolled.
  await press(page, 'COPY');
  await waitIdle(page);
  await page.waitForFunction(() => window.mtfPage.jobs.length === 2, { timeout: kWaitLimitMs });
  const both = await page.evaluate(() => {
    const box = (id) => {
      const b = document.getElementById(id).getBoundingClientRect();
      return { left: b.left, right: b.right, top: b.top, bottom: b.bottom, height: b.height };
    };
    return { plot: box('plot'), copy: box('hard-copy-page'), caption: box('hard-copy-caption'),
             screenRight: document.getElementById('screen').getBoundingClientRect().right,
             scrollY: window.scrollY, width: document.documentElement.clientWidth, height: window.innerHeight };
  });
  assert.equal(both.scrollY, 0);
  for (const [what, box] of [['plot', both.plot], ['hard copy', both.copy], ['hard copy caption', both.caption]]) {
    assert.ok(box.top >= 0 && box.bottom <= both.height && box.right <= both.width && box.left >= both.screenRight,
              `the ${what} in view beside the screen: ${JSON.stringify(both)}`);
  }
  for (const [what, box] of [['plot', both.plot], ['hard copy', both.copy]])
    assert.ok(box.height >= 300, `the ${what} large enough to read beside the other (${box.height} px high)`);

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});

test('without its packed files the page does not start the program and says why', async () => {
  const page = await openPage(path.join(scratch, 'profile10'));
  refusedPaths.add('/packed_files.gz');
  try {
    await page.goto(origin + '/index.html', { waitUntil: 'load' });
    await page.waitForFunction(() => window.mtfPage && window.mtfPage.packedFilesError,
                               { timeout: kWaitLimitMs, polling: 10 });
    await new Promise((r) => setTimeout(r, 500));
    const state = await page.evaluate(() => ({ frames: window.mtfPage.frames, idle: window.mtfPage.idle,
                                               status: document.getElementById('status').textContent }));
    assert.match(state.status, /^The page could not load its files \(.+\); reload it to try again\.$/);
    assert.equal(state.frames, 0, 'no picture: the program did not start');
    assert.equal(state.idle, false);
  } finally {
    refusedPaths.clear();
  }
  await browser.close();
  browser = null;
});

test('a browser without SIMD128 gets the scalar build, which draws the same 25-term graph', async () => {
  const page = await openPage(path.join(scratch, 'profile11'));
  // Such a browser refuses a module with SIMD instructions: the page's probe among them.
  await page.evaluateOnNewDocument(() => { WebAssembly.validate = () => false; });
  const requestsBefore = pageRequests.length;
  await load(page);
  assert.deepEqual(pageRequests.slice(requestsBefore).filter((p) => p.endsWith('.wasm')), ['/mtfsimul.wasm'],
                   'the scalar build alone');
  const keys = 'DOWN DOWN RETURN HOME "25" RETURN RETURN';
  await press(page, keys);
  assertSamePicture(await waitIdle(page), nativeSnap(keys).rgba, '25-term Coltman graph, scalar build');
  await browser.close();
  browser = null;
});

// The stored MTFSIMUL.DEF as the page's file system has it (null when there is none).
async function storedSettings(page) {
  const bytes = await page.evaluate(() => {
    const path = '/home/mtfsimul/MTFSIMUL.DEF';
    return FS.analyzePath(path).exists ? Array.from(FS.readFile(path)) : null;
  });
  return bytes && Buffer.from(bytes);
}

// Waits until every change of the program's directory has reached IndexedDB.
async function waitPersisted(page, writesBefore) {
  await page.waitForFunction((n) => window.mtfPage.persisted > n && !window.mtfPage.syncing,
                             { timeout: kWaitLimitMs, polling: 10 }, writesBefore);
}

test('a settings record survives a reload, and a damaged stored record reads as a damaged file', async () => {
  const page = await openPage(path.join(scratch, 'profile2'));
  await load(page);
  assert.equal(await storedSettings(page), null, 'a fresh browser has no settings record');

  // The settings screen: paper B3, then 設定終了(記録).
  const saveKeys = 'DOWN DOWN DOWN DOWN RETURN RETURN DOWN DOWN DOWN DOWN RETURN DOWN DOWN DOWN RETURN';
  const writes = await page.evaluate(() => window.mtfPage.persisted);
  await press(page, saveKeys);
  await waitIdle(page);
  await waitPersisted(page, writes);
  const native = nativeSnap(saveKeys);
  const nativeRecord = fs.readFileSync(path.join(native.dir, 'MTFSIMUL.DEF'));
  assert.deepEqual(await storedSettings(page), nativeRecord, 'the record written on the page');

  // After a reload the paper menu opens on the stored paper, as the native program with that file.
  const paperMenuKeys = 'DOWN DOWN DOWN DOWN RETURN RETURN';
  await page.reload({ waitUntil: 'load' });
  await waitIdle(page);
  assert.deepEqual(await storedSettings(page), nativeRecord, 'the record after the reload');
  await press(page, paperMenuKeys);
  assertSamePicture(await waitIdle(page), nativeSnap(paperMenuKeys, nativeDirectory(nativeRecord)).rgba,
                    'paper menu after the reload');

  // A record cut short and garbled in storage: the page reads it as the native program reads
  // such a file on disk.
  const damaged = Buffer.from('    3\r\n 2.x0\r\n   ', 'latin1');
  await page.evaluate((bytes) => new Promise((resolve, reject) => {
    FS.writeFile('/home/mtfsimul/MTFSIMUL.DEF', new Uint8Array(bytes));
    FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
  }), Array.from(damaged));
  await page.reload({ waitUntil: 'load' });
  const damagedDir = nativeDirectory(damaged);
  assertSamePicture(await waitIdle(page), nativeSnap('', damagedDir).rgba, 'first screen, damaged record');
  await press(page, paperMenuKeys);
  assertSamePicture(await waitIdle(page), nativeSnap(paperMenuKeys, nativeDirectory(damaged)).rgba,
                    'paper menu, damaged record');
  assert.deepEqual(await storedSettings(page), damaged, 'reading leaves the damaged record as it was');

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});

test('a plot on the printer port is offered for download with the bytes of the native --printer file', async () => {
  const page = await openPage(path.join(scratch, 'profile3'));
  await load(page);
  // Item 3 with 4 terms, then item 4 to the parallel port.
  const plotKeys = 'DOWN DOWN RETURN HOME "4" RETURN RETURN DOWN RETURN DOWN DOWN RETURN';
  await press(page, plotKeys);
  const screen = await waitIdle(page);
  const dir = nativeDirectory();
  const nativeFile = path.join(dir, 'plot.hpgl');
  const native = nativeSnap(plotKeys, dir, ['--printer', nativeFile]);
  assertSamePicture(screen, native.rgba, 'screen after the plot');

  const jobs = await page.evaluate(() => window.mtfPage.jobs.map((j) => ({ name: j.name, plot: j.plot })));
  assert.equal(jobs.length, 1, 'one job offered');
  assert.match(jobs[0].name, /^mtfsimul-\d{8}T\d{6}\.\d{3}Z\.hpgl$/);
  assert.equal(jobs[0].plot, true);
  const link = await page.$eval('#jobs a', (a) => ({ name: a.download, text: a.textContent }));
  assert.equal(link.name, jobs[0].name, 'the link downloads under the job name');
  const downloaded = await page.evaluate(async () => {
    const response = await fetch(document.querySelector('#jobs a').href);
    return Array.from(new Uint8Array(await response.arrayBuffer()));
  });
  const expected = fs.readFileSync(nativeFile);
  assert.ok(expected.length > 1000, 'the native run wrote its plot');
  assert.ok(Buffer.from(downloaded).equals(expected), 'the download has the bytes of the --printer file');
  // The preview was drawn: some of its dots are not paper white.
  const inked = await page.$eval('#plot', (c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 128) ++n;
    return n;
  });
  assert.ok(inked > 1000, `the plot preview shows the plot (${inked} dark dots)`);

  // COPY: a screen hard copy, offered as .prn with the native file's bytes and shown beside the
  // screen as prnview draws that file's first page, scaled to fit and captioned in the screens'
  // edition: the menu on NEC PR in Japanese, and on ESC/P in English.
  const kChooseEscP = 'DOWN DOWN DOWN DOWN RETURN DOWN DOWN RETURN DOWN RETURN ESC ';
  const copies = [
    { what: 'NEC PR hard copy of the menu', address: 'index.html', lang: [], keys: 'COPY',
      dots: [640, 400], caption: '最後のハードコピー（ＮＥＣ ＰＲ系、640 × 400 ドット）' },
    { what: 'English ESC/P hard copy of the menu', address: 'index.html?lang=en', lang: ['--lang', 'en'],
      keys: kChooseEscP + 'COPY', dots: [1281, 800],  // 2 x 2 dots a pixel, a last column of paper
      caption: 'The last hard copy (Epson ESC/P, 1281 x 800 dots)' },
  ];
  for (const c of copies) {
    const copyDir = nativeDirectory();
    const copyFile = path.join(copyDir, 'copy.prn');
    const nativeCopy = nativeSnap(c.keys, copyDir, ['--printer', copyFile, ...c.lang]);
    await load(page, c.address);
    await press(page, c.keys);
    assertSamePicture(await waitIdle(page), nativeCopy.rgba, `screen after the ${c.what}`);
    await page.waitForFunction(() => window.mtfPage.jobs.length === 1, { timeout: kWaitLimitMs });
    const copy = await page.evaluate(async () => {
      const job = window.mtfPage.jobs[0];
      const response = await fetch(job.url);
      return { name: job.name, plot: job.plot, bytes: Array.from(new Uint8Array(await response.arrayBuffer())) };
    });
    assert.match(copy.name, /^mtfsimul-\d{8}T\d{6}\.\d{3}Z\.prn$/);
    assert.equal(copy.plot, false);
    assert.ok(fs.readFileSync(copyFile).length > 1000, `${c.what}: the native run wrote it`);
    assert.ok(Buffer.from(copy.bytes).equals(fs.readFileSync(copyFile)),
              `${c.what}: the download has the bytes of the --printer file`);

    const printed = prnviewFirstPage(copyFile);
    assert.deepEqual([printed.png.width, printed.png.height], c.dots, `${c.what}: prnview's page`);
    const shown = await canvasPixels(page, 'hard-copy-page');
    assert.deepEqual([shown.width, shown.height], c.dots, `${c.what}: the preview's size in dots`);
    assertSamePicture(shown.rgba, printed.png.data, `${c.what} preview`, shown.width, shown.height);
    const preview = await page.evaluate(() => {
      const box = document.getElementById('hard-copy-page').getBoundingClientRect();
      const caption = document.getElementById('hard-copy-caption');
      return { hidden: document.getElementById('hard-copy').hidden, caption: caption.textContent,
               lang: caption.lang, width: box.width, height: box.height, right: box.right,
               bottom: box.bottom, pageWidth: document.documentElement.clientWidth,
               innerHeight: window.innerHeight };
    });
    assert.equal(preview.hidden, false, `${c.what}: the preview shown`);
    assert.equal(preview.caption, c.caption, `${c.what}: the caption`);
    assert.equal(preview.lang, c.lang.length ? 'en' : 'ja', `${c.what}: the caption's language`);
    assert.ok(preview.right <= preview.pageWidth && preview.bottom <= preview.innerHeight &&
              preview.width <= c.dots[0], `${c.what}: scaled to fit the window (${JSON.stringify(preview)})`);
    assert.ok(Math.abs(preview.width * c.dots[1] - preview.height * c.dots[0]) <= c.dots[0],
              `${c.what}: the page's proportions (${preview.width} x ${preview.height})`);
  }

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});

test('OPTIWAV on its page draws the family graph and plots it as the native program does', async () => {
  const page = await openPage(path.join(scratch, 'profile4'));
  await load(page, 'optiwav.html');
  assertSamePicture(await waitIdle(page), nativeSnap('', nativeDirectory(), [], 'optiwav').rgba,
                    'OPTIWAV first screen');
  const graphKeys = 'RETURN RETURN RETURN';
  await press(page, graphKeys);
  assertSamePicture(await waitIdle(page), nativeSnap(graphKeys, nativeDirectory(), [], 'optiwav').rgba,
                    'OPTIWAV family graph');

  // A and B as they are, then the plotter on the parallel port.
  const plotKeys = 'RETURN RETURN DOWN DOWN RETURN';
  await press(page, plotKeys);
  const screen = await waitIdle(page);
  const dir = nativeDirectory();
  const nativeFile = path.join(dir, 'plot.hpgl');
  const native = nativeSnap(graphKeys + ' ' + plotKeys, dir, ['--printer', nativeFile], 'optiwav');
  assertSamePicture(screen, native.rgba, 'OPTIWAV screen after the plot');
  const jobs = await page.evaluate(() => window.mtfPage.jobs.map((j) => j.name));
  assert.equal(jobs.length, 1, 'one job offered');
  assert.match(jobs[0], /^optiwav-\d{8}T\d{6}\.\d{3}Z\.hpgl$/);
  const downloaded = await page.evaluate(async () => {
    const response = await fetch(document.querySelector('#jobs a').href);
    return Array.from(new Uint8Array(await response.arrayBuffer()));
  });
  assert.ok(fs.readFileSync(nativeFile).length > 1000, 'the native run wrote its plot');
  assert.ok(Buffer.from(downloaded).equals(fs.readFileSync(nativeFile)),
            'the download has the bytes of the --printer file');

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});

// ---- channel 1 on a Web Serial port: a stand-in port in the page, the pty stand-in natively

const standinPath = process.env.MTF_PLOTTER_STANDIN || path.join(root, 'build/tests/plotter_standin');
const kCheckLines = 'IN;\rOC;\r';
// A 4-term Coltman run, item 4, RS-232C, RETURN on the parameter screen (on 設定終了).
const kColtmanToSerialKeys = 'DOWN DOWN RETURN HOME "4" RETURN RETURN DOWN RETURN DOWN RETURN RETURN';
// Item 4 before any computation: the line check only.
const kCheckOnlyKeys = 'DOWN DOWN DOWN RETURN DOWN RETURN RETURN';

// The native run of keys with the pty plotter stand-in (options as its own) on --serial1: the
// snap and every byte the stand-in received.
let standins = 0;
async function nativeSerialRun(keys, standinOptions) {
  const record = path.join(scratch, `standin${++standins}.bytes`);
  const standin = spawn(standinPath, ['--record', record, ...standinOptions], { stdio: ['pipe', 'pipe', 'inherit'] });
  try {
    const tty = await new Promise((resolve, reject) => {
      let text = '';
      standin.stdout.on('data', (d) => {
        text += d;
        if (text.includes('\n')) resolve(text.slice(0, text.indexOf('\n')).trim());
      });
      standin.on('exit', () => reject(new Error('the plotter stand-in ended before it gave its tty')));
    });
    const snap = nativeSnap(keys, nativeDirectory(), ['--serial1', tty]);
    // The stand-in records what it reads at once; it may still be reading the last bytes.
    let size = -1;
    for (let i = 0; i < 100 && fs.statSync(record).size !== size; ++i) {
      size = fs.statSync(record).size;
      await new Promise((r) => setTimeout(r, 100));
    }
    return { rgba: snap.rgba, received: fs.readFileSync(record) };
  } finally {
    standin.stdin.end();
  }
}

// Put in the page before its scripts run: navigator.serial with one port that records what it
// is sent and how it was opened, answers "OC;" with a position line (unless silent) and, with
// closeAfter, goes away after that many bytes as an unplugged adapter does.
function installStandInSerial(behaviour) {
  const written = [], opened = [];
  const record = { written, opened, lastWriteAt: 0 };
  let controller = null, line = '', gone = false;
  const lose = (port) => {
    gone = true;
    port.readable = null;
    port.writable = null;
    controller.error(new Error('the device has been lost'));
    throw new Error('the device has been lost');
  };
  const port = {
    readable: null,
    writable: null,
    getInfo: () => ({ usbVendorId: 0x0403, usbProductId: 0x6001 }),
    async open(options) {
      if (gone) throw new Error('the device has been lost');
      opened.push(Object.assign({}, options));
      port.readable = new ReadableStream({ start(c) { controller = c; } });
      port.writable = new WritableStream({
        write(chunk) {
          record.lastWriteAt = performance.now();
          for (const byte of chunk) {
            if (behaviour.closeAfter !== undefined && written.length >= behaviour.closeAfter) lose(port);
            written.push(byte);
            line += String.fromCharCode(byte);
            if (byte !== 13) continue;
            if (line === 'OC;\r' && !behaviour.silent) controller.enqueue(new TextEncoder().encode('1000,1000,0\r'));
            line = '';
          }
        },
      });
    },
    async close() {
      port.readable = null;
      port.writable = null;
    },
    async getSignals() {
      return { clearToSend: true, dataCarrierDetect: true, dataSetReady: true, ringIndicator: false };
    },
    async setSignals() {},
  };
  const serial = new EventTarget();
  serial.requestPort = async () => port;
  serial.getPorts = async () => [port];
  Object.defineProperty(navigator, 'serial', { value: serial, configurable: true });
  window.standInSerial = record;
}

async function openSerialPage(profile, behaviour) {
  const page = await openPage(path.join(scratch, profile));
  await page.evaluateOnNewDocument(installStandInSerial, behaviour);
  await load(page);
  assert.equal(await page.$eval('#serial', (e) => e.hidden), false, 'the page offers the port');
  await page.click('#serial-choose');
  await page.waitForFunction(() => window.mtfPage.serial.chosen(), { timeout: kWaitLimitMs });
  return page;
}

async function standInReceived(page, length) {
  await page.waitForFunction((n) => window.standInSerial.written.length >= n, { timeout: kWaitLimitMs }, length);
  return Buffer.from(await page.evaluate(() => window.standInSerial.written));
}

test('a plotter on a Web Serial port gets the bytes the native program sends over its tty', async () => {
  const page = await openSerialPage('profile5', {});
  assert.equal(await page.$eval('#serial-port', (e) => e.textContent), 'Channel 1: USB 0403:6001');
  await press(page, kColtmanToSerialKeys);
  const screen = await waitIdle(page);
  const native = await nativeSerialRun(kColtmanToSerialKeys, []);
  const golden = fs.readFileSync(path.join(root, 'tests/golden/plot_coltman_a4_cs2.5.hpgl'));
  assert.ok(native.received.equals(Buffer.concat([Buffer.from(kCheckLines, 'latin1'), golden])),
            'the native run sent the check and the whole plot');
  const received = await standInReceived(page, native.received.length);
  assert.ok(received.equals(native.received),
            `the port received the native bytes (${received.length} of ${native.received.length})`);
  const opened = await page.evaluate(() => window.standInSerial.opened);
  assert.ok(opened.length >= 1, 'the port was opened');
  for (const options of opened)
    assert.deepEqual(options, { baudRate: 2400, dataBits: 8, stopBits: 1, parity: 'none', flowControl: 'hardware' });
  assertSamePicture(screen, native.rgba, 'screen after the plot over Web Serial');
  // While the plot went out the page showed its bytes sent so far, rising, and after it what
  // was there before.
  const progress = await page.evaluate(() => ({ shown: window.mtfPage.plotProgressShown,
                                                status: document.getElementById('status').textContent,
                                                title: document.title }));
  assert.ok(progress.shown.length >= 1, 'the plot\'s progress was shown');
  let lastCount = -1;
  for (const text of progress.shown) {
    const match = /^plot on RS-232C channel 1: (\d+) bytes? sent$/.exec(text);
    assert.ok(match, `progress shown as "${text}"`);
    const count = Number(match[1]);
    assert.ok(count > lastCount && count <= golden.length, `the count ${count} rises within the plot's ${golden.length} bytes`);
    lastCount = count;
  }
  assert.doesNotMatch(progress.status, /^plot on/, 'the progress is gone after the plot');
  assert.doesNotMatch(progress.title, /^plot on/, 'the page title is its own again');
  const plotMs = await page.evaluate(() => window.standInSerial.lastWriteAt - window.mtfPage.lastKeyDown);
  timings.push(`page (${engine}): RETURN to the last of ${received.length} bytes at the stand-in Web Serial port ` +
               `${plotMs.toFixed(0)} ms (its writes take no time)`);

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});

test('a Web Serial port that does not answer or goes away mid-plot, and a browser without one, end as natively', async () => {
  // No answer to "OC;": "設定値が無効" for the time of the tone, then the parameter screen again.
  let page = await openSerialPage('profile6', { silent: true });
  await page.evaluate(() => {
    const p = window.mtfPage;
    const stop = p.buzzerStop;
    p.duringTone = [];
    // The frame on the canvas when a tone ends (the last call; a tone's start calls it too).
    p.buzzerStop = function () {
      const canvas = document.getElementById('screen');
      p.duringTone.push(Array.from(canvas.getContext('2d').getImageData(0, 0, 640, 400).data));
      return stop.call(this);
    };
  });
  await press(page, kCheckOnlyKeys);
  const after = await waitIdle(page);
  const silent = await nativeSerialRun(kCheckOnlyKeys, ['--silent']);
  assert.ok(silent.received.equals(Buffer.from(kCheckLines, 'latin1')), 'the native run sent the check');
  assert.ok((await standInReceived(page, kCheckLines.length)).equals(silent.received), 'the port got the check');
  assertSamePicture(after, silent.rgba, 'parameter screen after the unanswered check');
  const tones = await page.evaluate(() => window.mtfPage.tones.map((t) => t.ms));
  assert.deepEqual(tones, [1500], 'one error tone');
  // During the tone the bottom row held the message in red in columns 65-76 (dots 512-607) and
  // was otherwise as after it.
  const during = (await page.evaluate(() => window.mtfPage.duringTone)).at(-1);
  let red = 0;
  for (let y = 384; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      const o = (y * kWidth + x) * 4;
      const dot = [during[o], during[o + 1], during[o + 2]];
      if (x < 512 || x >= 608) {
        assert.deepEqual(dot, [after[o], after[o + 1], after[o + 2]], `bottom row at (${x}, ${y}) during the tone`);
      } else if (dot.some((v) => v !== 0)) {
        assert.deepEqual(dot.slice(1), [0, 0], `the message is red at (${x}, ${y})`);
        ++red;
      }
    }
  }
  assert.ok(red > 100, `the message was drawn (${red} red dots)`);
  await browser.close();
  browser = null;

  // The adapter goes away after 3000 bytes: the rest of the plot is dropped, the menu is back.
  page = await openSerialPage('profile7', { closeAfter: 3000 });
  await press(page, kColtmanToSerialKeys);
  const broken = await waitIdle(page);
  const native = await nativeSerialRun(kColtmanToSerialKeys, ['--close-after', '3000']);
  assert.equal(native.received.length, 3000, 'the native stand-in took 3000 bytes');
  assert.ok((await standInReceived(page, 3000)).equals(native.received), 'the port got the same 3000 bytes');
  assertSamePicture(broken, native.rgba, 'menu after the port went away');
  const notice = await page.$eval('#status', (e) => e.textContent);
  assert.equal(notice, 'serial channel 1: the Web Serial port hung up');
  await browser.close();
  browser = null;

  // A browser without the API: no control, and channel 1 has no device, as natively without --serial1.
  page = await openPage(path.join(scratch, 'profile8'));
  await page.evaluateOnNewDocument(() => { delete Navigator.prototype.serial; });
  await load(page);
  assert.equal(await page.evaluate(() => 'serial' in navigator), false);
  assert.equal(await page.$eval('#serial', (e) => e.hidden), true, 'no port to choose');
  await press(page, kCheckOnlyKeys);
  assertSamePicture(await waitIdle(page), nativeSnap(kCheckOnlyKeys).rgba, 'line check without a device');

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});

// ---- the English edition: the language switch of the page, ?lang= in the address

test('?lang=en shows the English edition, the switch changes the language and a reload keeps it', async () => {
  const english = (keys, program = 'mtfsimul') => nativeSnap(keys, nativeDirectory(), ['--lang', 'en'], program).rgba;
  const japanese = (keys) => nativeSnap(keys).rgba;
  const checked = (page) => page.$eval('#language input:checked', (e) => e.value);
  const page = await openPage(path.join(scratch, 'profile-language'));

  // The address decides for the visit: the English main menu and description page.
  await load(page, 'index.html?lang=en');
  assertSamePicture(await waitIdle(page), english(''), 'English main menu from ?lang=en');
  assert.equal(await checked(page), 'en', 'the switch shows the language of the address');
  await press(page, 'HELP');
  assertSamePicture(await waitIdle(page), english('HELP'), 'English description page');

  // The address alone is not remembered: a plain visit is Japanese, the original's screens.
  await load(page, 'index.html');
  assertSamePicture(await waitIdle(page), japanese(''), 'Japanese main menu without a choice');
  assert.equal(await checked(page), 'ja');

  // The switch reloads the page in English, and the choice is kept for later visits and reloads.
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#language input[value="en"]')]);
  assertSamePicture(await waitIdle(page), english(''), 'English main menu after the switch');
  await load(page, 'index.html');
  assertSamePicture(await waitIdle(page), english(''), 'English main menu on a later visit');
  await page.reload({ waitUntil: 'load' });
  const menuKeys = 'DOWN DOWN RETURN';
  await press(page, menuKeys);
  assertSamePicture(await waitIdle(page), english(menuKeys), 'English Coltman screen after a reload');
  // OPTIWAV's page takes the same choice.
  await load(page, 'optiwav.html');
  assertSamePicture(await waitIdle(page), english('', 'optiwav'), 'OPTIWAV in English');
  assert.equal(await checked(page), 'en');

  // And back to Japanese, kept as well.
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#language input[value="ja"]')]);
  await load(page, 'index.html');
  assertSamePicture(await waitIdle(page), japanese(''), 'Japanese main menu after switching back');
  assert.equal(await page.evaluate(() => window.localStorage.getItem('mtfsimul-language')), 'ja');

  assert.deepEqual(offSiteRequests, [], 'the page asked for something beyond its own server');
  await browser.close();
  browser = null;
});
