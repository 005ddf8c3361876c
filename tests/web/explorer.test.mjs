// The explorer page (web/explorer.html) in a real headless browser, served by a plain static
// server: its plotted numbers against mtfcalc's, its printed labels against the Coltman screen's
// (build/tests/coltman_screen_label types the same inputs into mtfsimul), its exports, its
// address, its keyboard use, its hand-over to the program page, and its speed (reported).
// Usage: node --test explorer.test.mjs; MTF_PAGE_DIR, MTF_NATIVE_BIN_DIR, MTF_COLTMAN_SCREEN_LABEL
// and MTF_PAGE_BROWSER (chromium or firefox) as for page.test.mjs (the browser: browser_support.mjs).
// MTF_EXPLORER_PICTURE=1 (in Chromium) writes the guide's picture of the explorer,
// docs/guide/explorer.png.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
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
const screenLabelTool = process.env.MTF_COLTMAN_SCREEN_LABEL || path.join(root, 'build/tests/coltman_screen_label');
const kWidth = 640, kHeight = 400;

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'mtf_explorer_'));
let server, browser, origin;
const offSiteRequests = [];
const timings = [];

// ---- the native side

function mtfcalc(...args) {
  const run = spawnSync(path.join(nativeBinDir, 'mtfcalc'), args.map(String), { encoding: 'utf8' });
  assert.equal(run.status, 0, `mtfcalc ${args.join(' ')}: ${run.stderr}`);
  return run.stdout;
}

// The columns of a CSV text by header name, each a list of the texts.
function csvColumns(text) {
  const [head, ...rows] = text.trim().split('\n').map((l) => l.split(','));
  return Object.fromEntries(head.map((name, i) => [name, rows.map((r) => r[i])]));
}

function screenLabels(a, b, terms, normalise) {
  const run = spawnSync(screenLabelTool, [a, b, terms, normalise ? 'yes' : 'no'], { encoding: 'utf8' });
  assert.equal(run.status, 0, `coltman_screen_label: ${run.stderr}`);
  return run.stdout.replace(/\n$/, '');
}

let nativeRuns = 0;
function nativeSnap(keys) {
  const dir = path.join(scratch, `native${++nativeRuns}`);
  fs.mkdirSync(dir);
  for (const name of ['mtfsimul', 'MTFSIMUL.HLP', 'MTFSIMUL_EN.HLP', 'font_rom.bin']) {
    fs.copyFileSync(path.join(nativeBinDir, name), path.join(dir, name));
    fs.chmodSync(path.join(dir, name), 0o755);
  }
  const snapPath = path.join(dir, 'snap.png');
  const run = spawnSync(path.join(dir, 'mtfsimul'), ['--headless', '-'], { input: `${keys}\nsnap ${snapPath}\n`, cwd: dir });
  assert.equal(run.status, 3, `native run of "${keys}": ${run.stderr}`);
  return PNG.sync.read(fs.readFileSync(snapPath)).data;
}

// ---- the browser side

async function newPage() {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url.startsWith(origin + '/') || url.startsWith('data:') || url.startsWith('blob:')) request.continue();
    else {
      offSiteRequests.push(url);
      request.abort();
    }
  });
  page.on('pageerror', (e) => console.error('page error:', e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error('page console:', m.text()); });
  return page;
}

// Opens the explorer at address (explorer.html?...) and waits for its first drawing.
async function openExplorer(page, address = 'explorer.html') {
  await page.goto(`${origin}/${address}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.mtfExplorer && (window.mtfExplorer.firstDrawAt > 0 || window.mtfExplorer.error),
                             { timeout: kWaitLimitMs, polling: 5 });
  assert.equal(await page.evaluate(() => window.mtfExplorer.error), null, 'the numeric module loaded');
}

// Until the last change has been computed and drawn: the changes compute at once, the plots draw
// before the next frame.
async function settled(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
}

// Sets controls as typing into them does: each an input (or change) event.
async function setControls(page, values) {
  await page.evaluate((v) => {
    const set = (id, value, kind = 'input') => {
      const e = document.getElementById(id);
      e.value = value;
      e.dispatchEvent(new Event(kind, { bubbles: true }));
    };
    if (v.a !== undefined) set('a-number', v.a);
    if (v.b !== undefined) set('b-number', v.b);
    if (v.terms !== undefined) set('terms-number', v.terms);
    if (v.normalise !== undefined && document.getElementById('normalise').checked !== v.normalise)
      document.getElementById('normalise').click();
    if (v.from !== undefined) set('from', v.from, 'change');
    if (v.to !== undefined) set('to', v.to, 'change');
    if (v.bars !== undefined) document.querySelector(`input[name="bars"][value="${v.bars}"]`).click();
  }, values);
  await settled(page);
}

const explorerData = (page) => page.evaluate(() => ({
  state: window.mtfExplorer.state, data: window.mtfExplorer.data,
  shownLabels: document.getElementById('screen-labels').textContent,
}));

// The page's curves against mtfcalc's for the same A, B, terms, normalisation and range.
function assertMtfcalcCurves(shown, a, b, terms, normalise, from, to, what) {
  const grid = ['--from', from, '--to', to, '--points', shown.freq.length];
  const square = csvColumns(mtfcalc('square', '--a', a, '--b', b, ...grid));
  const coltman = csvColumns(mtfcalc('coltman', '--a', a, '--b', b, '--terms', terms,
                                     ...(normalise ? ['--normalise'] : []), ...grid));
  const columns = [['freq', square.freq], ['model', square.model], ['square', square.square],
                   ['coltman', coltman.coltman]];
  for (const [name, expected] of columns) {
    assert.equal(shown[name].length, expected.length, `${what}: ${name} samples`);
    let worst = 0, at = -1;
    shown[name].forEach((v, i) => {
      const d = Math.abs(v - Number(expected[i]));
      if (!(d <= worst)) [worst, at] = [d, i];
    });
    assert.ok(worst <= 1e-12, `${what}: ${name} differs from mtfcalc by ${worst} at sample ${at}`);
  }
  shown.error.forEach((e, i) => assert.equal(e, shown.coltman[i] - shown.model[i], `${what}: error at ${i}`));
}

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'explorer_core.wasm')), `no explorer built in ${pageDir}`);
  ({ server, origin } = await serveDirectory(pageDir, 'explorer.html'));
  browser = await launchBrowser(path.join(scratch, 'profile'));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  for (const t of timings) console.log(t);
  fs.rmSync(scratch, { recursive: true, force: true });
});

test('the plotted curves are mtfcalc\'s and the printed error is the Coltman screen\'s, for a table of positions', async () => {
  const page = await newPage();
  await openExplorer(page, 'explorer.html?lang=en');
  // [A, B, terms, normalise, from, to]: the controls' ends, the screen's start values, a zoom.
  const cases = [['0.3', '2', '4', true, 0, 20], ['0.45', '3.5', '7', true, 0, 20], ['1.2', '0.5', '25', false, 0, 20],
                 ['0.05', '8', '0', true, 0, 20], ['2', '0', '13', false, 0, 20], ['0', '2', '1', true, 0, 20],
                 ['0.3', '2', '25', true, 2, 6.5], ['0.8', '1.25', '25', false, 0.5, 120]];
  for (const [a, b, terms, normalise, from, to] of cases) {
    const what = `A ${a} B ${b} ${terms} terms${normalise ? ' normalised' : ''} ${from}-${to} c/mm`;
    await setControls(page, { a, b, terms, normalise, from: String(from), to: String(to) });
    const { state, data, shownLabels } = await explorerData(page);
    assert.deepEqual([state.a, state.b, state.terms, state.normalise, state.from, state.to],
                     [Number(a), Number(b), Number(terms), normalise, from, to], what);
    assert.equal(data.freq.length, 1000, `${what}: 1,000 samples`);
    assertMtfcalcCurves(data, a, b, terms, normalise, from, to, what);
    const screen = screenLabels(a, b, terms, normalise);
    assert.equal(data.labels, screen, `${what}: the Coltman screen's labels`);
    assert.equal(shownLabels, screen, `${what}: the labels as shown`);
    // The largest error marked: the sample of the largest |error| on the plot.
    const largest = Math.max(...data.error.map(Math.abs));
    assert.equal(Math.abs(data.error[data.largest]), largest, `${what}: the marked error is the largest`);
  }

  // The keyboard moves a slider by its step: A from 0.3 to 0.302 with two presses of →.
  await setControls(page, { a: '0.3', b: '2', terms: '25', normalise: true, from: '0', to: '20' });
  await page.focus('#a-range');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await settled(page);
  const moved = await explorerData(page);
  assert.equal(moved.state.a, 0.302, 'two steps of 0.001 by the keyboard');
  assertMtfcalcCurves(moved.data, '0.302', '2', '25', true, 0, 20, 'A moved by the keyboard');
  assert.equal(moved.data.labels, screenLabels('0.302', '2', '25', true), 'the labels after the keyboard move');
  await page.close();
});

// Until the N-bar response of a finite target has been computed over every sample.
async function barsComplete(page) {
  await page.waitForFunction(() => window.mtfExplorer.data && window.mtfExplorer.data.barsComplete,
                             { timeout: kWaitLimitMs, polling: 20 });
  await settled(page);
}

// Largest difference of two lists of numbers, and where.
function worstDifference(shown, expected) {
  let worst = 0, at = -1;
  shown.forEach((v, i) => {
    const d = Math.abs(v - Number(expected[i]));
    if (!(d <= worst)) [worst, at] = [d, i];
  });
  return { worst, at };
}

test('the bar target: the square wave and 3, 5 and 7 bars through the forward model, as mtfcalc bars-response', async () => {
  const page = await newPage();
  await openExplorer(page, 'explorer.html?lang=en&a=0.3&b=2&terms=4&cursor=3');
  const { data } = await explorerData(page);
  assert.equal(data.barsComplete, true);
  const square = csvColumns(mtfcalc('square', '--a', '0.3', '--b', '2', '--from', 0, '--to', 20, '--points', 1000));
  data.response.forEach((v, i) => assert.equal(v, Number(square.square[i]), `the infinite target's response at ${i}`));
  // Across the window the image swings about 1/2, by at most S at the cursor; the target is 0 or 1.
  const s = data.square[data.cursor];
  assert.ok(data.target.every((t) => t === 0 || t === 1) && data.target.includes(0) && data.target.includes(1));
  const high = Math.max(...data.image), low = Math.min(...data.image);
  assert.ok(high - low <= s + 1e-12 && high - low > 0.9 * s, `image contrast ${high - low}, S ${s}`);
  assert.match(await page.$eval('#bar-note', (e) => e.textContent), /square wave/);

  // Finite targets: the curve is bars-response's peak to valley over the same grid (1 to 20 c/mm,
  // where mtfcalc's grid is the page's), for a table of A and B.
  for (const [a, b, bars] of [['0.3', '2', '3'], ['0.45', '3.5', '5'], ['1.2', '0.5', '7'], ['0.1', '8', '3']]) {
    const what = `A ${a} B ${b}, ${bars} bars`;
    await setControls(page, { a, b, bars, from: '1', to: '20' });
    await barsComplete(page);
    const shown = await explorerData(page);
    assert.equal(shown.state.bars, bars);
    const expected = csvColumns(mtfcalc('bars-response', '--bars', bars, '--a', a, '--b', b, '--from', 1, '--to', 20,
                                        '--points', 1000));
    assert.deepEqual(shown.data.freq, expected.freq.map(Number), `${what}: the grid`);
    const { worst, at } = worstDifference(shown.data.response, expected[`peak_to_valley_${bars}`]);
    assert.ok(worst <= 1e-12, `${what}: the N-bar response differs from mtfcalc's by ${worst} at sample ${at}`);
    // The picture: N dark bars (0) on a ground of 1, the image within [0, 1], darkest on the bars.
    const runs = shown.data.target.reduce((n, t, i, all) => n + (t === 0 && (i === 0 || all[i - 1] === 1) ? 1 : 0), 0);
    assert.equal(runs, Number(bars), `${what}: bars in the picture`);
    assert.ok(shown.data.image.every((v) => v > -1e-9 && v < 1 + 1e-9), `${what}: the image's levels`);
    assert.equal(shown.data.target[0], 1, `${what}: ground at the window's edge`);
    assert.match(await page.$eval('#bar-note', (e) => e.textContent), new RegExp(`^${bars} dark bars .*peak to valley`));
  }
  await page.close();
});

// Drops a file on the page as a browser's drag and drop does; bytes a Buffer.
async function dropFile(page, name, type, bytes) {
  await page.evaluate(async (name, type, base64) => {
    const raw = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([raw], name, { type }));
    window.loadsBefore = window.mtfExplorer.dataLoads;
    document.getElementById('plots').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, type, bytes.toString('base64'));
  await page.waitForFunction(() => window.mtfExplorer.dataLoads > window.loadsBefore, { timeout: kWaitLimitMs * 4, polling: 20 });
  return page.evaluate(() => window.mtfExplorer.measured);
}

// mtfcalc bar-mtf's rows of one method, by column, and its "# fitted:" numbers.
function barMtf(file, method, ...more) {
  const text = mtfcalc('bar-mtf', '--input', file, '--method', method, ...more);
  // "# fitted: sech.a = A +- dA sech.b = B +- dB; ...", as the page's [A, B, dA, dB].
  const numbers = ((text.match(/^# fitted: (.*)$/m) || [null, ''])[1].match(/-?\d[\d.]*(?:e[-+]?\d+)?/g) || []).map(Number);
  return { columns: csvColumns(text.split('\n').filter((l) => !l.startsWith('#')).join('\n')),
           fitted: numbers.length >= 4 ? [numbers[0], numbers[2], numbers[1], numbers[3]] : null };
}

// Within a relative tolerance: the page's C library rounds some functions (log, sin, exp) in the
// last bit otherwise than this machine's, which a measurement carries to some 1e-15 and a fit,
// stopping at its convergence tolerance, to some 1e-8 of its parameters.
const kFitTolerance = 1e-6;
function assertClose(shown, expected, tolerance, what) {
  assert.equal(shown.length, expected.length, `${what}: rows`);
  shown.forEach((v, i) => {
    const e = Number(expected[i]);
    assert.ok(Math.abs(v - e) <= tolerance * Math.max(1, Math.abs(e)), `${what} at ${i}: ${v}, mtfcalc ${e}`);
  });
}

test('a dropped CSV of bar contrasts and one of square-wave responses: the points, the methods and the fit of mtfcalc', async () => {
  const page = await newPage();
  await openExplorer(page, 'explorer.html?lang=en&a=0.3&b=2&terms=25');
  // Contrasts of the forward model through sech(0.5 f)^1.5, disturbed by a fixed pattern.
  const lines = ['# bar contrasts', 'frequency,bars,contrast,uncertainty'];
  const expected = csvColumns(mtfcalc('bars-response', '--bars', '3,5,7', '--a', 0.5, '--b', 1.5, '--from', 1, '--to', 8,
                                      '--points', 8));
  expected.freq.forEach((f, i) => {
    const bars = [3, 5, 7][i % 3];
    const value = Number(expected[`peak_to_valley_${bars}`][i]) + [0.004, -0.006, 0.002][i % 3];
    lines.push(`${f},${bars},${value},${0.005 + 0.001 * (i % 4)}`);
  });
  const csv = lines.join('\n') + '\n';
  const file = path.join(scratch, 'contrasts.csv');
  fs.writeFileSync(file, csv);
  const m = await dropFile(page, 'contrasts.csv', 'text/csv', Buffer.from(csv));
  assert.equal(m.kind, 1, m.text);
  const read = csvColumns(lines.slice(1).join('\n'));
  assert.deepEqual(m.points.freq, read.frequency.map(Number));
  assert.deepEqual(m.points.bars, read.bars.map(Number));
  assert.deepEqual(m.points.contrast, read.contrast.map(Number));
  assert.deepEqual(m.points.uncertainty, read.uncertainty.map(Number));
  // Coltman's series on the contrasts with its Monte-Carlo band; the fit with its covariance band.
  const coltman = barMtf(file, 'coltman').columns;
  assertClose(m.methods.coltman.freq, coltman.freq, 0, 'coltman: freq');
  assertClose(m.methods.coltman.mtf, coltman.mtf, 1e-12, 'coltman: mtf');
  assertClose(m.methods.coltman.low, coltman.mc_p5, 1e-12, 'coltman: 5 %');
  assertClose(m.methods.coltman.high, coltman.mc_p95, 1e-12, 'coltman: 95 %');
  assert.match(m.methods.fundamental.why, /needs the fundamentals/);
  const fit = barMtf(file, 'fit', '--replicates', 1);
  assertClose(m.methods.fit.freq, fit.columns.freq, 0, 'fit: freq');
  assertClose(m.methods.fit.mtf, fit.columns.mtf, kFitTolerance, 'fit: mtf');
  assertClose(m.methods.fit.low, fit.columns.cov_p5, kFitTolerance, 'fit: covariance 5 %');
  assertClose(m.methods.fit.high, fit.columns.cov_p95, kFitTolerance, 'fit: covariance 95 %');
  assertClose(m.fitted, fit.fitted, kFitTolerance, 'fit: A, B and their standard errors');
  // The points and three curves over the plot.
  const overlays = await page.evaluate(() => window.mtfExplorer.overlays.map((o) => [o.kind, o.label]));
  assert.deepEqual(overlays, [['points', 'measured, peak to valley (±1 σ)'], ['band', 'coltman'], ['band', 'fit']]);
  // The fit button moves the sliders to the fitted A and B, and the curves follow.
  await page.click('#fit');
  await settled(page);
  const after = await explorerData(page);
  assert.deepEqual([after.state.a, after.state.b], m.fitted.slice(0, 2));
  assert.equal(await page.$eval('#a-number', (e) => Number(e.value)), m.fitted[0]);
  assertMtfcalcCurves(after.data, String(m.fitted[0]), String(m.fitted[1]), '25', true, 0, 20, 'after the fit');
  // Read as fundamentals, the fundamental method runs and corrects each group.
  await page.select('#estimate', '1');
  await page.waitForFunction(() => window.mtfExplorer.measured && window.mtfExplorer.measured.estimate === 1,
                             { timeout: kWaitLimitMs * 4, polling: 20 });
  const asFundamentals = await page.evaluate(() => window.mtfExplorer.measured);
  const fundamental = barMtf(file, 'fundamental', '--estimate', 'fundamental').columns;
  assertClose(asFundamentals.methods.fundamental.mtf, fundamental.mtf, kFitTolerance, 'fundamental: mtf');
  assertClose(asFundamentals.methods.fundamental.low, fundamental.mc_p5, kFitTolerance, 'fundamental: 5 %');
  await page.select('#estimate', '0');

  // ctf2mtf's input: square-wave responses, converted as ctf2mtf converts them.
  const coarse = fs.readFileSync(path.join(root, 'tests/fixtures/bar_target_coarse.csv'));
  const s = await dropFile(page, 'bar_target_coarse.csv', 'text/csv', coarse);
  assert.equal(s.kind, 2, s.text);
  const converted = csvColumns(mtfcalc('ctf2mtf', '--input', path.join(root, 'tests/fixtures/bar_target_coarse.csv')));
  assert.deepEqual(s.points.freq, converted.freq.map(Number));
  assert.deepEqual(s.points.contrast, converted.measured.map(Number));
  assertClose(s.methods.coltman.mtf, converted.mtf, 1e-12, 'ctf2mtf: mtf');
  assert.ok(s.fitted && s.fitted[0] > 0 && s.fitted[1] > 0, 'the square-wave response fitted');

  // A refused file says where and why, as mtfcalc does.
  await dropFile(page, 'bad.csv', 'text/csv', Buffer.from('frequency,bars,contrast,uncertainty\n1,2,0.5,0.01\n'));
  assert.match(await page.$eval('#data-status', (e) => e.textContent), /bad\.csv: line 2, column 3: bar count 2 is not a whole number of 3 to 1000/);
  await page.close();
});

test('a dropped image of a bar target: the groups the bar layer finds and measures natively', async () => {
  const tool = process.env.MTF_BAR_TARGET_IMAGE || path.join(root, 'build/tests/bar_target_image');
  const png = path.join(scratch, 'target.png');
  const run = spawnSync(tool, [png, '0.3', '2', '0.025'], { encoding: 'utf8' });
  assert.equal(run.status, 0, `bar_target_image: ${run.stderr}`);
  const native = csvColumns(run.stdout);
  assert.ok(native.frequency.length >= 4, 'groups found natively');
  const page = await newPage();
  await openExplorer(page, 'explorer.html?lang=en&a=0.3&b=2&pitch=0.025');
  const m = await dropFile(page, 'target.png', 'image/png', fs.readFileSync(png));
  assert.equal(m.kind, 1, m.text);
  assert.match(m.text, /bar groups measured in the 1400 x 1000 image \(grey, sRGB \(8-bit default\)\)/);
  assert.deepEqual(m.points.bars, native.bars.map(Number), 'the bar counts');
  assertClose(m.points.freq, native.frequency, 1e-9, 'frequency (c/mm)');
  assertClose(m.points.contrast, native.contrast, 1e-9, 'peak to valley');
  assertClose(m.points.uncertainty, native.uncertainty, 1e-9, 'its uncertainty');
  await page.select('#estimate', '1');
  await page.waitForFunction(() => window.mtfExplorer.measured && window.mtfExplorer.measured.estimate === 1,
                             { timeout: kWaitLimitMs * 4, polling: 20 });
  const fundamentals = await page.evaluate(() => window.mtfExplorer.measured);
  assertClose(fundamentals.points.contrast, native.fundamental, 1e-9, "the fundamental's amplitude");
  assertClose(fundamentals.points.uncertainty, native.fundamental_uncertainty, 1e-9, 'its uncertainty');
  await page.close();
});

test('the exports: CSV as mtfcalc prints the numbers, SVG and PNG of the plots, an address that restores the view', async () => {
  const page = await newPage();
  await openExplorer(page, 'explorer.html?lang=en&a=0.45&b=3.5&terms=7&normalise=0&bars=inf&from=0&to=10&cursor=2.5');
  await page.evaluate(() => {
    window.saved = [];
    window.mtfExplorerExport.save = (blob, name) => {
      blob.text().then((t) => window.saved.push({ name, type: blob.type, size: blob.size, text: blob.type === 'image/png' ? '' : t }));
    };
  });
  for (const id of ['export-csv', 'export-svg', 'export-png']) await page.click('#' + id);
  await page.waitForFunction(() => window.saved.length === 3, { timeout: kWaitLimitMs });
  const saved = Object.fromEntries((await page.evaluate(() => window.saved)).map((s) => [s.name, s]));

  const csv = csvColumns(saved['mtf-explorer.csv'].text);
  const grid = ['--from', 0, '--to', 10, '--points', 1000];
  const square = csvColumns(mtfcalc('square', '--a', '0.45', '--b', '3.5', ...grid));
  const coltman = csvColumns(mtfcalc('coltman', '--a', '0.45', '--b', '3.5', '--terms', 7, ...grid));
  assert.deepEqual(Object.keys(csv), ['freq', 'model', 'square', 'coltman', 'error', 'bars_infinite']);
  // The same doubles (the page's number text may spell a whole number otherwise: "1e+01").
  const same = (shown, expected, what) => assert.deepEqual(shown.map(Number), expected.map(Number), what);
  same(csv.freq, square.freq, 'freq');
  same(csv.model, square.model, 'model');
  same(csv.square, square.square, 'square');
  same(csv.coltman, coltman.coltman, 'coltman');
  same(csv.bars_infinite, square.square, 'the infinite target\'s response');
  csv.error.forEach((e, i) => assert.equal(Number(e), Number(coltman.coltman[i]) - Number(coltman.model[i])));

  const svg = saved['mtf-explorer.svg'];
  assert.equal(svg.type, 'image/svg+xml');
  const svgCheck = await page.evaluate((text) => {
    const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
    return { error: doc.querySelector('parsererror') !== null, paths: doc.querySelectorAll('path').length,
             circles: doc.querySelectorAll('circle').length,
             texts: [...doc.querySelectorAll('text')].map((t) => t.textContent) };
  }, svg.text);
  assert.equal(svgCheck.error, false, 'the SVG parses');
  assert.equal(svgCheck.paths, 4 + 1 + 2, 'four curves, the error and the target with its image');
  assert.equal(svgCheck.circles, 1, 'the largest error marked');
  assert.ok(svgCheck.texts.includes('spatial frequency (c/mm)') && svgCheck.texts.includes('Coltman'));
  assert.equal(saved['mtf-explorer.png'].type, 'image/png');
  assert.ok(saved['mtf-explorer.png'].size > 10000, 'a PNG of the plots');

  // Further data series (measured points with their uncertainty, a curve with its band) drawn
  // over the plots and into the SVG.
  const overlays = await page.evaluate(() => {
    window.mtfExplorer.setOverlays([
      { kind: 'points', label: 'measured', colour: '#000', freq: [1, 2, 3], value: [0.9, 0.7, 0.5],
        low: [0.85, 0.65, 0.45], high: [0.95, 0.75, 0.55] },
      { kind: 'band', plot: 'error', label: 'method', colour: '#06c', freq: [1, 2, 3], value: [0, 0.01, 0],
        low: [-0.01, 0, -0.01], high: [0.01, 0.02, 0.01] }]);
    const doc = new DOMParser().parseFromString(window.mtfExplorerExport.svgText(window.mtfExplorer), 'image/svg+xml');
    const count = (selector) => doc.querySelectorAll(selector).length;
    const overlays = { measured: count('circle.measured'), bars: count('line.uncertainty'), bands: count('polygon.band'),
                       bandLines: count('polyline.band-line') };
    window.mtfExplorer.setOverlays([]);
    return overlays;
  });
  assert.deepEqual(overlays, { measured: 3, bars: 3, bands: 1, bandLines: 1 });

  // The link restores the view: the same state, hence the same numbers.
  const before = await explorerData(page);
  const link = await page.$eval('#state-link', (a) => a.getAttribute('href'));
  const restored = await newPage();
  await openExplorer(restored, link);
  const after = await explorerData(restored);
  assert.deepEqual(after.state, before.state);
  assert.deepEqual(after.data, before.data);
  assert.deepEqual(offSiteRequests, [], 'the explorer asked for something beyond its own server');
  await restored.close();
  await page.close();
});

// Waits until the program page waits for a key with every event taken; returns its canvas (RGBA).
async function programIdle(page) {
  const base64 = await page.evaluate(async (limitMs) => {
    const started = performance.now();
    for (;;) {
      const p = window.mtfPage;
      const typing = window.mtfAddressKeys;
      if (p && p.idle && p.queue.length === 0 && p.lastBlinkVisible && p.frames > 0 && typing && typing.left === 0) {
        {
          const canvas = document.getElementById('screen');
          const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          let text = '';
          for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
          return btoa(text);
        }
      }
      if (performance.now() - started > limitMs) throw new Error('the page never waited for a key');
      await new Promise((r) => setTimeout(r, 5));
    }
  }, kWaitLimitMs);
  return Buffer.from(base64, 'base64');
}

test('the button to the Coltman screen opens the program page on that graph', async () => {
  const page = await newPage();
  await openExplorer(page, 'explorer.html?lang=ja&a=0.45&b=3.5&terms=7&normalise=1');
  const link = await page.$eval('#to-screen', (a) => ({ href: a.getAttribute('href'), target: a.target }));
  assert.equal(link.target, '_blank', 'beside the explorer');
  assert.equal(link.href, 'index.html?lang=ja&coltman=0.45%2C3.5%2C7%2Cyes');
  await page.goto(`${origin}/${link.href}`, { waitUntil: 'load' });
  const shown = await programIdle(page);
  const native = nativeSnap('RETURN HOME "0.45" RETURN HOME "3.5" RETURN DOWN DOWN RETURN HOME "7" RETURN RETURN');
  let differing = 0;
  for (let i = 0; i < kWidth * kHeight * 4; i += 4)
    if (shown[i] !== native[i] || shown[i + 1] !== native[i + 1] || shown[i + 2] !== native[i + 2]) ++differing;
  if (differing > 0) {
    for (const [name, rgba] of [['page', shown], ['native', native]]) {
      const png = new PNG({ width: kWidth, height: kHeight });
      Buffer.from(rgba).copy(png.data);
      for (let i = 3; i < png.data.length; i += 4) png.data[i] = 255;
      fs.writeFileSync(path.join(os.tmpdir(), `explorer_to_screen.${name}.png`), PNG.sync.write(png));
    }
  }
  assert.equal(differing, 0, 'the program page shows the native Coltman graph of the same keys ' +
                             `(both pictures in ${os.tmpdir()}/explorer_to_screen.*.png)`);
  await page.close();
});

test('labels, keyboard, the read-out for screen readers, both editions and readable links', async () => {
  const page = await newPage();
  for (const [language, title] of [['ja', 'MTFSIMUL エクスプローラ'], ['en', 'MTFSIMUL explorer']]) {
    await openExplorer(page, `explorer.html?lang=${language}`);
    assert.equal(await page.$eval('h1', (h) => h.textContent), title);
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
  }
  const controls = await page.evaluate(() => [...document.querySelectorAll('#controls input, #controls button, #controls a')].map((e) => {
    const labelledBy = e.getAttribute('aria-labelledby');
    const name = (e.labels && e.labels.length ? [...e.labels].map((l) => l.textContent).join(' ') : '') ||
                 (labelledBy ? document.getElementById(labelledBy).textContent : '') ||
                 (e.type === 'radio' ? e.parentElement.textContent : '') || e.textContent;
    return { id: e.id || e.value, name: name.trim(), focusable: e.tabIndex >= 0 && !e.disabled };
  }));
  for (const c of controls) {
    assert.ok(c.name.length > 0, `${c.id} has a label`);
    assert.ok(c.focusable, `${c.id} is reachable by the keyboard`);
  }
  // Tab from the start of the form reaches the A slider, then its entry.
  await page.focus('#controls-title');
  await page.evaluate(() => document.activeElement.blur());
  await page.focus('#a-range');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'a-number');
  // The cursor slider moves the read-out; the summary follows once it rests.
  await page.focus('#cursor-range');
  await page.keyboard.press('End');
  await settled(page);
  const { data } = await explorerData(page);
  assert.equal(data.cursor, 999);
  await page.waitForFunction(() => /^At 20\.000 c\/mm: M = /.test(document.getElementById('summary').textContent),
                             { timeout: kWaitLimitMs });
  const live = await page.$eval('#summary', (e) => ({ live: e.getAttribute('aria-live'), text: e.textContent }));
  assert.equal(live.live, 'polite');
  assert.ok(live.text.endsWith(data.labels), live.text);

  // Links on the dark page: WCAG contrast at least 4.5:1.
  const links = await page.evaluate(() => [...document.querySelectorAll('a')].map((a) => {
    let e = a, background = 'rgba(0, 0, 0, 0)';
    while (e && /rgba\(0, 0, 0, 0\)|transparent/.test(background)) {
      background = getComputedStyle(e).backgroundColor;
      e = e.parentElement;
    }
    return { text: a.textContent, color: getComputedStyle(a).color, background };
  }));
  const luminance = (css) => {
    const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  for (const l of links) {
    const [hi, lo] = [luminance(l.color), luminance(l.background)].sort((x, y) => y - x);
    assert.ok((hi + 0.05) / (lo + 0.05) >= 4.5, `link "${l.text}": ${l.color} on ${l.background}`);
  }
  // Both program pages link here.
  for (const program of ['index.html', 'optiwav.html']) {
    const html = await (await fetch(`${origin}/${program}`)).text();
    assert.match(html, /<a id="explorer-link" href="explorer.html">/, `${program} links to the explorer`);
  }
  await page.close();
});

test('speed: a slider move redraws 1,000 samples of 25 terms, and the first drawing after navigation (reported)', async () => {
  const page = await newPage();
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    await openExplorer(page, 'explorer.html?lang=en&terms=25');
    firsts.push(await page.evaluate(() => window.mtfExplorer.firstDrawAt));
  }
  const moves = await page.evaluate(async () => {
    const slider = document.getElementById('a-range');
    const redraw = [], frame = [];
    for (let i = 0; i < 60; ++i) {
      slider.value = String(0.2 + 0.005 * i);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      redraw.push(window.mtfExplorer.lastRedrawMs);
      frame.push(window.mtfExplorer.lastFrameMs);
    }
    return { redraw, frame, terms: window.mtfExplorer.state.terms, points: window.mtfExplorer.data.freq.length };
  });
  assert.equal(moves.terms, 25);
  assert.equal(moves.points, 1000);
  const median = (v) => [...v].sort((x, y) => x - y)[Math.floor(v.length / 2)];
  const f = (v) => v.toFixed(1);
  timings.push(`explorer (${engine}): first drawing ${firsts.map((v) => v.toFixed(0)).join(', ')} ms after navigation ` +
               `(five loads; the first with a cold cache)`);
  timings.push(`explorer (${engine}): slider move to redrawn plots, 1,000 samples x 25 terms: median ${f(median(moves.redraw))} ms, ` +
               `largest ${f(Math.max(...moves.redraw))} ms; to the next frame: median ${f(median(moves.frame))} ms, ` +
               `largest ${f(Math.max(...moves.frame))} ms (60 moves)`);
  // The same with measured data on the plots and a target of 7 bars, whose response fills in over
  // later frames: the move to the redrawn plots, and to the whole N-bar curve.
  const csv = 'frequency,bars,contrast,uncertainty\n1,3,0.93,0.01\n2,3,0.78,0.01\n3,5,0.6,0.012\n4,5,0.45,0.012\n' +
              '5,7,0.33,0.015\n6,7,0.22,0.015\n8,3,0.1,0.02\n';
  const loaded = await dropFile(page, 'speed.csv', 'text/csv', Buffer.from(csv));
  await setControls(page, { bars: '7' });
  const withData = await page.evaluate(async () => {
    const slider = document.getElementById('a-range');
    const redraw = [], frame = [], whole = [];
    for (let i = 0; i < 10; ++i) {
      slider.value = String(0.2 + 0.005 * i);
      slider.dispatchEvent(new Event('input', { bubbles: true }));
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
      redraw.push(window.mtfExplorer.lastRedrawMs);
      frame.push(window.mtfExplorer.lastFrameMs);
      while (!window.mtfExplorer.data.barsComplete) await new Promise((r) => setTimeout(r, 5));
      whole.push(window.mtfExplorer.lastResponseMs);
    }
    return { redraw, frame, whole, overlays: window.mtfExplorer.overlays.length };
  });
  assert.equal(withData.overlays, 3, 'the points and two methods drawn');
  timings.push(`explorer (${engine}): the same with measured data (7 groups, two methods) and 7 bars: to redrawn plots median ` +
               `${f(median(withData.redraw))} ms, largest ${f(Math.max(...withData.redraw))} ms; to the next frame median ` +
               `${f(median(withData.frame))} ms; the whole 7-bar curve median ${f(median(withData.whole))} ms (10 moves); ` +
               `the data's methods took ${loaded.ms.toFixed(0)} ms once`);

  // A sanity bound only: speed is reported, not judged.
  assert.ok(Math.max(...moves.redraw) < 2000 && Math.max(...firsts) < 10000, 'the explorer redraws at all');

  // The guide's picture of the explorer: the page at 1280 x 800, halved to 640 x 400.
  if (engine === 'chromium' && process.env.MTF_EXPLORER_PICTURE) {
    await openExplorer(page, 'explorer.html?lang=en&a=0.3&b=2&terms=4&normalise=1&bars=inf&from=0&to=20&cursor=3');
    const shot = PNG.sync.read(Buffer.from(await page.screenshot({ type: 'png' })));
    const half = new PNG({ width: shot.width / 2, height: shot.height / 2 });
    for (let y = 0; y < half.height; ++y)
      for (let x = 0; x < half.width; ++x)
        for (let c = 0; c < 4; ++c) {
          const at = (xx, yy) => shot.data[(yy * shot.width + xx) * 4 + c];
          half.data[(y * half.width + x) * 4 + c] =
            Math.round((at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4);
        }
    fs.writeFileSync(path.join(root, 'docs/guide/explorer.png'), PNG.sync.write(half));
  }
  const picture = PNG.sync.read(fs.readFileSync(path.join(root, 'docs/guide/explorer.png')));
  assert.deepEqual([picture.width, picture.height], [kWidth, kHeight], 'the guide\'s picture of the explorer');
  await page.close();
});
