// The page's kernel in a real browser: its scalar build and its SIMD128 build (build-web/checks,
// web/checks/kernel_check.cpp, the same core as the page's programs) must write the curves' CSV
// byte for byte alike (the same bits), with the native mtfcalc's frequencies and sums; the
// 25-term conversion's times in both builds are reported, not judged.
// Usage: node --test kernel.test.mjs   (MTF_CHECKS_DIR and MTF_NATIVE_BIN_DIR name the two builds;
// by default build-web/checks and build/bin of this tree; MTF_PAGE_BROWSER=firefox as page.test.mjs)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { engine, launchBrowser, serveDirectory } from './browser_support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const checksDir = process.env.MTF_CHECKS_DIR || path.join(root, 'build-web/checks');
const nativeBinDir = process.env.MTF_NATIVE_BIN_DIR || path.join(root, 'build/bin');
const timings = [];
let server, browser, page;

const kCurveKinds = { model: 0, square: 1, coltman: 2 };

before(async () => {
  for (const file of ['kernel_check.wasm', 'kernel_check_simd128.wasm'])
    assert.ok(fs.existsSync(path.join(checksDir, file)), `no ${file} in ${checksDir}`);
  let origin;
  ({ server, origin } = await serveDirectory(checksDir, 'kernel_check.js'));
  browser = await launchBrowser(fs.mkdtempSync(path.join(os.tmpdir(), 'mtf_kernel_')));
  page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(origin + '/', { waitUntil: 'load' });
  await page.addScriptTag({ url: origin + '/kernel_check.js' });
  await page.addScriptTag({ url: origin + '/kernel_check_simd128.js' });
  await page.evaluate(async () => {
    const wrap = (module) => ({
      target: module.UTF8ToString(module._kernel_check_target()),
      csv: (...args) => module.UTF8ToString(module._kernel_check_csv(...args)),
      repeat: (...args) => module._kernel_check_repeat(...args),
    });
    window.builds = { scalar: wrap(await createKernelCheck()), simd128: wrap(await createKernelCheckSimd128()) };
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  for (const t of timings) console.log(t);
});

test('each build runs the vector code it was built for', async () => {
  const targets = await page.evaluate(() => [window.builds.scalar.target, window.builds.simd128.target]);
  assert.deepEqual(targets, ['baseline', 'simd128']);
});

// The cases: both paths of the model column (B a multiple of 1/2 and not), the whole powers'
// recurrence, a B small enough for the guard argument to count, the square wave, few and many
// terms, normalised or not, a range whose grid holds whole numbers (10, not 1e+01) and one of
// 100,000 samples.
const kCases = [
  { command: 'coltman', a: 0.3, b: 2.0, terms: 25, normalise: true, from: 0, to: 10, points: 1001 },
  { command: 'coltman', a: 0.2, b: 1.5, terms: 25, normalise: true, from: 0, to: 20, points: 100000 },
  { command: 'coltman', a: 0.3, b: 2.0, terms: 25, normalise: true, from: 0, to: 20, points: 100000 },
  { command: 'coltman', a: 0.5, b: 7.3, terms: 7, normalise: false, from: 0.01, to: 30, points: 3000 },
  { command: 'coltman', a: 1.0, b: 16, terms: 25, normalise: false, from: 0, to: 3, points: 2000 },
  { command: 'coltman', a: 0.5, b: 0.05, terms: 25, normalise: true, from: 0, to: 2000, points: 4001 },
  { command: 'square', a: 0.3, b: 2.0, terms: 1, normalise: false, from: 0, to: 20, points: 20001 },
  { command: 'square', a: 0.4, b: 2.5, terms: 1, normalise: false, from: 0, to: 50, points: 5001 },
  { command: 'model', a: 0.3, b: 1.5, terms: 1, normalise: false, from: 0, to: 100, points: 10001 },
];

function nativeCsv(c) {
  const args = [c.command, '--a', String(c.a), '--b', String(c.b), '--from', String(c.from), '--to', String(c.to),
                '--points', String(c.points)];
  if (c.command === 'coltman') args.push('--terms', String(c.terms), ...(c.normalise ? ['--normalise'] : []));
  const run = spawnSync(path.join(nativeBinDir, 'mtfcalc'), args, { encoding: 'latin1', maxBuffer: 1 << 28 });
  assert.equal(run.status, 0, `mtfcalc ${args.join(' ')}: ${run.stderr}`);
  return run.stdout;
}

function firstDifference(text, expected) {
  const lines = text.split('\n'), wanted = expected.split('\n');
  for (let i = 0; i < Math.max(lines.length, wanted.length); ++i)
    if (lines[i] !== wanted[i]) return `line ${i + 1}: ${lines[i]} against ${wanted[i]}`;
  return 'none';
}

// The model values: the page's libm (musl) rounds mtf_model's exponentials and power its own way,
// up to some B ulps from glibc's where mtfcalc runs.
function closeModel(text, expected) {
  const a = Number(text), b = Number(expected);
  return a === b || Math.abs(a - b) <= 1e-14 * Math.abs(b);
}

test('both builds give the same bits, and the native mtfcalc\'s frequencies and sums', async () => {
  for (const c of kCases) {
    const what = JSON.stringify(c);
    const [scalar, simd128] = await page.evaluate((k, c) =>
      ['scalar', 'simd128'].map((b) =>
        window.builds[b].csv(k, c.a, c.b, c.terms, c.normalise ? 1 : 0, c.from, c.to, c.points)),
      kCurveKinds[c.command], c);
    assert.ok(scalar === simd128, `${what}: SIMD128 against scalar, first difference ${firstDifference(simd128, scalar)}`);
    // Against mtfcalc: the frequencies' text (whole numbers as 10, not 1e+01) and the series'
    // sums exactly (the kernel's own exponential and logarithm, no libm; B from 0.12 up), the
    // model within 1e-14.
    const lines = scalar.split('\n'), native = nativeCsv(c).split('\n');
    assert.equal(lines.length, native.length, `${what}: lines`);
    assert.equal(lines[0], native[0], `${what}: header`);
    let modelUlps = 0;
    assert.equal(lines.at(-1), '', `${what}: the last line ends`);
    for (let i = 1; i < lines.length - 1; ++i) {
      const [f, m, d] = lines[i].split(','), [nf, nm, nd] = native[i].split(',');
      assert.ok(f === nf && (c.b < 0.12 || d === nd) && closeModel(m, nm),
                `${what}: line ${i + 1}: ${lines[i]} against mtfcalc's ${native[i]}`);
      if (m !== nm) ++modelUlps;
    }
    if (modelUlps > 0) timings.push(`${engine}: ${what}: ${modelUlps} of ${lines.length - 2} model values differ from mtfcalc's (within 1e-14)`);
  }
});

test('the 25-term conversion in both builds (reported)', async () => {
  // The screens' conversion (150 samples over 0 to 5 c/mm) and mtfcalc's 100,000 over 0 to 20,
  // normalised, with the model column (kind 2) and the series' sums alone (kind 3, what SIMD128
  // changes: the model column is the same code in both); the median of 15 timed calls, each of
  // enough repeats to take a few milliseconds.
  const runs = [{ points: 150, to: 5, repeats: 100 }, { points: 100000, to: 20, repeats: 1 }];
  for (const { points, to, repeats } of runs) {
    for (const [kind, what] of [[2, 'conversion'], [3, 'sums alone']]) {
      for (const [a, b] of [[0.3, 2.0], [0.2, 1.5]]) {
        const ms = await page.evaluate((kind, points, to, repeats, a, b) => {
          const result = {};
          for (const build of ['scalar', 'simd128']) {
            const times = [];
            for (let run = 0; run < 16; ++run) {
              const started = performance.now();
              window.builds[build].repeat(kind, a, b, 25, 1, 0, to, points, repeats);
              if (run > 0) times.push((performance.now() - started) / repeats);  // the first warms up
            }
            times.sort((x, y) => x - y);
            result[build] = times[Math.floor(times.length / 2)];
          }
          return result;
        }, kind, points, to, repeats, a, b);
        const small = points < 1000, unit = small ? 'us' : 'ms', scale = small ? 1000 : 1;
        const shown = (v) => (v * scale).toFixed(small ? 0 : 2);
        timings.push(`${engine}: 25-term ${what}, ${points} samples, A ${a}, B ${b}: scalar ${shown(ms.scalar)} ` +
                     `${unit}, SIMD128 ${shown(ms.simd128)} ${unit}, ${(ms.scalar / ms.simd128).toFixed(2)}x`);
      }
    }
  }
});
