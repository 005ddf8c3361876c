// The explorer: sliders for A, B, the term count, the normalisation and the bar count redraw the
// linked plots at once. Every number comes from the numeric core (explorer_core.wasm, the
// entries of apps/explorer_web.h); this script keeps the controls, the address and the plots
// (uPlot), and formats values for reading.
'use strict';

(() => {
  const texts = window.mtfExplorerTexts;
  const language = window.mtfLanguage || 'ja';
  const say = (key) => texts[key][language];
  const kCapacity = 20000;      // most samples a curve may have (?points=)
  const kProfilePoints = 601;   // samples across the bar target
  const kLabelBytes = 64;
  const kBarChoices = ['3', '5', '7', 'inf'];
  const kDefaults = { a: 0.3, b: 2.0, terms: 4, normalise: true, bars: 'inf', from: 0, to: 20,
                      cursor: 3, pitch: 0.01, points: 1000 };

  const explorer = {
    ready: false,
    firstDrawAt: 0,     // performance.now() (ms from navigation) when every plot had drawn once
    redraws: 0,         // redraws finished, each: the numbers recomputed and every plot drawn
    lastRedrawMs: 0,    // the last: from the control's event to the last plot drawn
    lastFrameMs: 0,     // the last: from the control's event to the next animation frame
    state: null,
    data: null,         // what the plots show, as the core gave it
    plots: {},
    overlays: [],       // further data series (drawOverlays); setOverlays redraws with them
    measured: null,     // the measured data and its methods, as the module gave them
    dataLoads: 0,       // files taken (read and computed, or refused)
    error: null,
    setOverlays(list) {
      explorer.overlays = list;
      update({ cursor: true });
    },
  };
  window.mtfExplorer = explorer;

  // ---- the state, from the address and the controls

  function number(params, name, low, high, fallback, whole = false) {
    const text = params.get(name);
    if (text === null || text.trim() === '') return fallback;
    const value = Number(text);
    if (!Number.isFinite(value) || value < low || value > high || (whole && !Number.isInteger(value))) return fallback;
    return value;
  }

  function stateFromAddress() {
    const params = new URLSearchParams(window.location.search);
    const s = {
      a: number(params, 'a', 0, 2, kDefaults.a),
      b: number(params, 'b', 0, 8, kDefaults.b),
      terms: number(params, 'terms', 0, 25, kDefaults.terms, true),
      normalise: params.has('normalise') ? params.get('normalise') !== '0' : kDefaults.normalise,
      bars: kBarChoices.includes(params.get('bars')) ? params.get('bars') : kDefaults.bars,
      from: number(params, 'from', 0, 1000, kDefaults.from),
      to: number(params, 'to', 0, 1000, kDefaults.to),
      cursor: number(params, 'cursor', 0, 1000, kDefaults.cursor),
      pitch: number(params, 'pitch', 0.0001, 1, kDefaults.pitch),
      points: number(params, 'points', 2, kCapacity, kDefaults.points, true),
    };
    if (!(s.from < s.to)) [s.from, s.to] = [kDefaults.from, kDefaults.to];
    return s;
  }

  function addressOf(s) {
    const params = new URLSearchParams();
    params.set('lang', language);
    for (const name of ['a', 'b', 'terms']) params.set(name, String(s[name]));
    params.set('normalise', s.normalise ? '1' : '0');
    params.set('bars', s.bars);
    params.set('from', String(s.from));
    params.set('to', String(s.to));
    params.set('cursor', String(s.cursor));
    params.set('pitch', String(s.pitch));
    if (s.points !== kDefaults.points) params.set('points', String(s.points));
    return 'explorer.html?' + params.toString();
  }

  const $ = (id) => document.getElementById(id);
  const sliders = [
    { name: 'a', range: $('a-range'), entry: $('a-number'), low: 0, high: 2 },
    { name: 'b', range: $('b-range'), entry: $('b-number'), low: 0, high: 8 },
    { name: 'terms', range: $('terms-range'), entry: $('terms-number'), low: 0, high: 25, whole: true },
  ];

  function showState(s) {
    for (const c of sliders) {
      c.range.value = String(s[c.name]);
      if (document.activeElement !== c.entry) c.entry.value = String(s[c.name]);
    }
    $('normalise').checked = s.normalise;
    for (const r of document.querySelectorAll('input[name="bars"]')) r.checked = r.value === s.bars;
    if (document.activeElement !== $('from')) $('from').value = String(s.from);
    if (document.activeElement !== $('to')) $('to').value = String(s.to);
    if (document.activeElement !== $('pitch')) $('pitch').value = String(s.pitch);
  }

  // ---- the numbers, from the core

  let core = null;
  const memory = {};

  function view(name, count) {
    return new Float64Array(core.HEAPF64.buffer, memory[name], count);
  }

  // The curves for the state; the profile for the cursor's sample.
  function computeCurves(s) {
    const largest = core._explorer_curves(s.a, s.b, s.terms, s.normalise ? 1 : 0, s.from, s.to, s.points,
                                          memory.freq, memory.model, memory.square, memory.coltman,
                                          memory.error);
    core._explorer_screen_labels(s.a, s.b, s.terms, s.normalise ? 1 : 0, memory.labels, kLabelBytes);
    const n = s.points;
    return {
      freq: Array.from(view('freq', n)), model: Array.from(view('model', n)),
      square: Array.from(view('square', n)), coltman: Array.from(view('coltman', n)),
      error: Array.from(view('error', n)), largest, labels: core.UTF8ToString(memory.labels),
    };
  }

  function nearestSample(freq, f) {
    let best = 0;
    for (let i = 1; i < freq.length; ++i) if (Math.abs(freq[i] - f) < Math.abs(freq[best] - f)) best = i;
    return best;
  }

  const barCount = (s) => (s.bars === 'inf' ? 0 : Number(s.bars));

  // The target and its image at the cursor's frequency.
  function computeTarget(s, data) {
    core._explorer_bar_target(barCount(s), s.a, s.b, data.freq[data.cursor], kProfilePoints, memory.x, memory.target,
                              memory.image);
    data.x = Array.from(view('x', kProfilePoints));
    data.target = Array.from(view('target', kProfilePoints));
    data.image = Array.from(view('image', kProfilePoints));
  }

  // The N-bar response: the square wave's at once; a finite target's forward model costs some
  // 0.1 ms a sample, so it is computed coarse to fine in slices of a few milliseconds a frame,
  // the curve drawn across the samples still missing, and the cursor's sample first.
  const kSliceMs = 6;
  const kCoarsest = 64;
  let barWork = null;
  function responseSamples(data) {
    const values = view('response', data.freq.length);
    data.response = Array.from(values, (v) => (Number.isNaN(v) ? null : v));
  }
  function startResponse(s, data) {
    const bars = barCount(s), n = data.freq.length;
    data.bars = bars;
    if (bars === 0) {
      core._explorer_bar_response(0, s.a, s.b, memory.freq, 0, n, 1, memory.response);
      responseSamples(data);
      data.barsComplete = true;
      barWork = null;
      return;
    }
    view('response', n).fill(NaN);
    core._explorer_bar_response(bars, s.a, s.b, memory.freq, data.cursor, 1, 1, memory.response);
    // Passes: every kCoarsest-th sample, then the ones halfway between, down to every sample.
    const passes = [{ first: 0, stride: kCoarsest }];
    for (let step = kCoarsest / 2; step >= 1; step /= 2) passes.push({ first: step, stride: 2 * step });
    barWork = { data, bars, a: s.a, b: s.b, passes, pass: 0, next: 0, started: performance.now() };
    data.barsComplete = false;
    responseSamples(data);
    requestAnimationFrame(continueResponse);
  }
  function continueResponse() {
    const w = barWork;
    if (!w || w.data !== explorer.data) return;
    const n = w.data.freq.length, until = performance.now() + kSliceMs;
    while (w.pass < w.passes.length && performance.now() < until) {
      const { first, stride } = w.passes[w.pass];
      const left = Math.max(0, Math.ceil((n - first - w.next * stride) / stride));
      const count = Math.min(left, 8);
      if (count > 0) core._explorer_bar_response(w.bars, w.a, w.b, memory.freq, first + w.next * stride, count, stride,
                                                 memory.response);
      w.next += count;
      if (count === left) [w.pass, w.next] = [w.pass + 1, 0];
    }
    responseSamples(w.data);
    if (w.pass >= w.passes.length) {
      w.data.barsComplete = true;
      explorer.lastResponseMs = performance.now() - w.started;
      barWork = null;
    } else {
      requestAnimationFrame(continueResponse);
    }
    const d = w.data;
    explorer.plots.curves.setData([d.freq, d.model, d.square, d.response, d.coltman], false);
    showReadout();
  }

  // ---- reading the values

  function shown(v) {
    if (v === null || v === undefined) return '–';
    if (v === 0 || Math.abs(v) >= 1e-4) return v.toFixed(5);
    return v.toExponential(3);
  }

  function fill(template, values) {
    return template.replace(/\{(\w+)\}/g, (_, k) => values[k]);
  }

  let summaryTimer = null;
  function showReadout() {
    const d = explorer.data, i = d.cursor;
    const values = { f: d.freq[i].toFixed(3), m: shown(d.model[i]), s: shown(d.square[i]),
                     n: shown(d.response[i]), c: shown(d.coltman[i]), e: shown(d.error[i]) };
    $('read-f').textContent = values.f;
    $('read-m').textContent = values.m;
    $('read-s').textContent = values.s;
    $('read-n').textContent = values.n;
    $('read-c').textContent = values.c;
    $('read-e').textContent = values.e;
    $('cursor-value').textContent = values.f + ' c/mm';
    $('cursor-range').setAttribute('aria-valuetext', values.f + ' c/mm');
    $('screen-labels').textContent = d.labels;
    const j = d.largest;
    $('plot-largest').textContent = `${say('largest')}: ${shown(d.error[j])} ${say('at')} ${d.freq[j].toFixed(3)} c/mm`;
    $('bar-note').textContent = d.bars === 0 ? say('squareWaveNote') : fill(say('barsNote'), { n: d.bars });
    // Read out once the controls rest, not at every step of a slider.
    clearTimeout(summaryTimer);
    summaryTimer = setTimeout(() => {
      $('summary').textContent = fill(say('summary'), Object.assign({ labels: d.labels }, values));
    }, 300);
  }

  // ---- the plots

  const kColours = { model: '#1f4fa8', square: '#b03020', bars: '#7a3a9a', coltman: '#18803c', error: '#b03020',
                     cursor: '#555', target: '#999', image: '#1f4fa8' };

  // The cursor's frequency as a line across a frequency plot.
  function cursorLine(u) {
    const d = explorer.data;
    if (!d) return;
    const x = u.valToPos(d.freq[d.cursor], 'x', true);
    const { ctx } = u;
    ctx.save();
    ctx.strokeStyle = kColours.cursor;
    ctx.lineWidth = 1 * devicePixelRatio;
    ctx.setLineDash([4 * devicePixelRatio, 3 * devicePixelRatio]);
    ctx.beginPath();
    ctx.moveTo(x, u.bbox.top);
    ctx.lineTo(x, u.bbox.top + u.bbox.height);
    ctx.stroke();
    ctx.restore();
  }

  // Data series beyond the model's curves (measured points with their uncertainty, curves of
  // other methods with their bands), drawn over a frequency plot; each as the core gives it:
  // { plot: 'curves' | 'error', kind: 'points' | 'band', label, colour, freq, value, low, high }.
  function drawOverlays(u) {
    const name = u === explorer.plots.error ? 'error' : 'curves';
    const { ctx } = u;
    const px = (f) => u.valToPos(f, 'x', true), py = (v) => u.valToPos(v, 'y', true);
    const r = devicePixelRatio;
    ctx.save();
    ctx.beginPath();
    ctx.rect(u.bbox.left, u.bbox.top, u.bbox.width, u.bbox.height);
    ctx.clip();
    for (const o of explorer.overlays.filter((o) => (o.plot || 'curves') === name)) {
      ctx.strokeStyle = ctx.fillStyle = o.colour;
      ctx.lineWidth = 1.5 * r;
      if (o.kind === 'band') {
        ctx.globalAlpha = 0.2;
        ctx.beginPath();
        o.freq.forEach((f, i) => ctx.lineTo(px(f), py(o.high[i])));
        for (let i = o.freq.length - 1; i >= 0; --i) ctx.lineTo(px(o.freq[i]), py(o.low[i]));
        ctx.fill();
        ctx.globalAlpha = 1;
        ctx.beginPath();
        o.freq.forEach((f, i) => ctx.lineTo(px(f), py(o.value[i])));
        ctx.stroke();
      } else {
        o.freq.forEach((f, i) => {
          ctx.beginPath();
          ctx.moveTo(px(f), py(o.low[i]));
          ctx.lineTo(px(f), py(o.high[i]));
          ctx.stroke();
          ctx.beginPath();
          ctx.arc(px(f), py(o.value[i]), 3.5 * r, 0, 2 * Math.PI);
          ctx.fill();
        });
      }
    }
    ctx.restore();
  }

  let pendingDraws = null;  // plots still to draw in this redraw, and when it began
  function drawn(u) {
    if (!pendingDraws) return;
    pendingDraws.plots.delete(u);
    if (pendingDraws.plots.size > 0) return;
    const now = performance.now();
    explorer.lastRedrawMs = now - pendingDraws.started;
    if (!explorer.firstDrawAt) {
      explorer.firstDrawAt = now;
      performance.mark('mtf-explorer-first-draw');
    }
    explorer.redraws++;
    pendingDraws = null;
  }

  function plotWidth(element) {
    return Math.max(320, Math.floor(element.parentElement.getBoundingClientRect().width) - 8);
  }

  function zoomTo(from, to) {
    if (!(to > from)) return;
    const s = explorer.state;
    s.from = Number(from.toPrecision(4));
    s.to = Number(to.toPrecision(4));
    if (!(s.to > s.from)) return;
    update({ curves: true });
  }

  const sync = uPlot.sync('mtf-explorer');
  function frequencyPlot(element, series, yLabel, yRange) {
    const options = {
      width: plotWidth(element), height: 280,
      scales: { x: { time: false, range: () => [explorer.state.from, explorer.state.to] },
                y: { range: yRange } },
      series: [{ label: 'f (c/mm)', value: (u, v) => (v === null ? '–' : v.toFixed(3)) }, ...series],
      axes: [{ label: 'spatial frequency (c/mm)' }, { label: yLabel }],
      cursor: { sync: { key: sync.key }, drag: { x: true, y: false, setScale: false } },
      hooks: {
        draw: [cursorLine, drawOverlays, drawn],
        setSelect: [(u) => {
          if (u.select.width < 4) return;
          const from = u.posToVal(u.select.left, 'x'), to = u.posToVal(u.select.left + u.select.width, 'x');
          u.setSelect({ left: 0, top: 0, width: 0, height: 0 }, false);
          zoomTo(Math.max(0, from), to);
        }],
        setCursor: [(u) => {
          if (u.cursor.idx === null || u.cursor.idx === undefined || u.cursor.left < 0) return;
          if (u.cursor.idx === explorer.data.cursor) return;
          moveCursor(u.cursor.idx, false);
        }],
      },
    };
    const u = new uPlot(options, [[], ...series.map(() => [])], element);
    u.over.addEventListener('dblclick', () => zoomTo(kDefaults.from, kDefaults.to));
    return u;
  }

  function profilePlot(element) {
    return new uPlot({
      width: plotWidth(element), height: 220,
      scales: { x: { time: false }, y: { range: [-0.05, 1.05] } },
      series: [{ label: say('position'), value: (u, v) => (v === null ? '–' : v.toFixed(4)) },
               { label: say('target'), stroke: kColours.target, width: 1.5, fill: 'rgba(0,0,0,0.06)',
                 paths: uPlot.paths.stepped({ align: 1 }) },
               { label: say('image'), stroke: kColours.image, width: 2 }],
      axes: [{ label: say('position') }, { label: 'intensity' }],
      cursor: { drag: { x: false, y: false } },
      hooks: { draw: [drawn] },
    }, [[], [], []], element);
  }

  function makePlots() {
    explorer.plots.curves = frequencyPlot($('plot-curves'), [
      { label: 'M(f)', stroke: kColours.model, width: 2 },
      { label: 'S(f)', stroke: kColours.square, width: 2, dash: [8, 4] },
      { label: 'N-bar (peak to valley)', stroke: kColours.bars, width: 1.5, dash: [2, 3], spanGaps: true },
      { label: 'Coltman', stroke: kColours.coltman, width: 2 },
    ], 'magnitude', (u, min, max) => [Math.min(0, min), Math.max(1.05, max)]);
    explorer.plots.error = frequencyPlot($('plot-error'), [
      { label: 'Coltman − M', stroke: kColours.error, width: 2 },
      { label: 'largest', stroke: kColours.error, fill: kColours.error, paths: () => null, marker: true,
        points: { show: true, size: 10, fill: kColours.error } },
    ], 'error', (u, min, max) => {
      const reach = Math.max(Math.abs(min), Math.abs(max), 1e-6) * 1.1;
      return [-reach, reach];
    });
    explorer.plots.profile = profilePlot($('plot-profile'));
  }

  function drawAll(started, which) {
    const d = explorer.data;
    const plots = new Set([explorer.plots.profile]);
    if (which.curves || which.cursor) plots.add(explorer.plots.curves).add(explorer.plots.error);
    pendingDraws = { started, plots };
    const marker = d.freq.map(() => null);
    marker[d.largest] = d.error[d.largest];
    if (which.curves) {
      explorer.plots.curves.setData([d.freq, d.model, d.square, d.response, d.coltman]);
      explorer.plots.error.setData([d.freq, d.error, marker]);
    } else if (which.cursor) {
      explorer.plots.curves.setData([d.freq, d.model, d.square, d.response, d.coltman], false);
      explorer.plots.error.setData([d.freq, d.error, marker], false);
    }
    explorer.plots.profile.setData([d.x, d.target, d.image]);
  }

  // ---- changes

  let addressTimer = null;
  function keepAddress() {
    const address = addressOf(explorer.state);
    $('state-link').href = address;
    const s = explorer.state;
    const screen = new URLSearchParams({ lang: language,
      coltman: `${s.a},${s.b},${s.terms},${s.normalise ? 'yes' : 'no'}` });
    $('to-screen').href = 'index.html?' + screen.toString();
    clearTimeout(addressTimer);
    addressTimer = setTimeout(() => window.history.replaceState(null, '', address), 200);
  }

  // which.curves: A, B, terms, normalisation or range changed; which.cursor: only the cursor or
  // the bar count.
  function update(which, started = performance.now()) {
    if (!explorer.ready) return;
    const s = explorer.state;
    const previous = explorer.data;
    if (which.curves || !previous) {
      const d = computeCurves(s);
      d.cursor = nearestSample(d.freq, s.cursor);
      explorer.data = d;
    }
    const d = explorer.data;
    $('cursor-range').max = String(s.points - 1);
    $('cursor-range').value = String(d.cursor);
    computeTarget(s, d);
    if (which.curves || !previous || d.bars !== barCount(s)) startResponse(s, d);
    showState(s);
    drawAll(started, which.curves || !previous ? { curves: true } : { cursor: true });
    showReadout();
    keepAddress();
    requestAnimationFrame(() => { explorer.lastFrameMs = performance.now() - started; });
  }

  function moveCursor(index, fromControl) {
    const d = explorer.data;
    d.cursor = Math.max(0, Math.min(d.freq.length - 1, index));
    explorer.state.cursor = d.freq[d.cursor];
    update({ cursor: true });
    if (fromControl) {
      const u = explorer.plots.curves;
      u.setCursor({ left: u.valToPos(d.freq[d.cursor], 'x'), top: u.valToPos(d.model[d.cursor], 'y') });
    }
  }

  // ---- measured data: a CSV or an image of a bar target, read and measured by the module

  const kReplicates = 1000;      // mtfcalc bar-mtf's default, seed 1
  const kFitSamples = 41;        // the fit's curve from 0 to the highest measured frequency, as bar-mtf's
  const kMethods = ['coltman', 'fundamental', 'fit'];
  const kMethodColours = { coltman: '#c06000', fundamental: '#00808a', fit: '#7b1fa2' };
  let measuredSet = 0;
  let lastImage = null;  // the decoded pixels of a dropped image, measured again when the pitch changes

  function doubles(count) {
    const at = core._malloc(8 * Math.max(count, 1));
    return { at, read: (n) => Array.from(new Float64Array(core.HEAPF64.buffer, at, n)) };
  }

  function showDataStatus(text) {
    $('data-status').textContent = text;
  }

  async function takeFile(file) {
    if (!file || !explorer.ready) return;
    showDataStatus(`${file.name}: ${say('reading')}`);
    try {
      if (/^image\//.test(file.type) || /\.(png|jpe?g|gif|bmp|webp)$/i.test(file.name)) {
        // The file's own samples: no colour management, no premultiplied alpha.
        const bitmap = await createImageBitmap(file, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const context = canvas.getContext('2d', { willReadFrequently: true });
        context.drawImage(bitmap, 0, 0);
        lastImage = { name: file.name, width: bitmap.width, height: bitmap.height,
                      pixels: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
        measureImage();
      } else {
        lastImage = null;
        const bytes = new TextEncoder().encode(await file.text());
        const at = core._malloc(bytes.length + 1);
        core.HEAPU8.set(bytes, at);
        const set = core._explorer_read_csv(at, bytes.length);
        core._free(at);
        takeSet(set, file.name);
      }
    } catch (e) {
      showDataStatus(`${file.name}: ${say('unreadable')} ${e}`);
      explorer.dataLoads++;
    }
  }

  function measureImage() {
    const { pixels, width, height, name } = lastImage;
    const at = core._malloc(pixels.length);
    core.HEAPU8.set(pixels, at);
    const set = core._explorer_measure_image(at, width, height, explorer.state.pitch);
    core._free(at);
    takeSet(set, name);
  }

  function takeSet(set, name) {
    if (measuredSet && measuredSet !== set) core._explorer_measured_free(measuredSet);
    measuredSet = set;
    explorer.measured = null;
    const kind = core._explorer_measured_kind(set);
    const text = core.UTF8ToString(core._explorer_measured_text(set));
    if (kind === 0) {
      showDataStatus(`${name}: ${text}`);
      showMeasured();
      explorer.dataLoads++;
      return;
    }
    showDataStatus(`${name}: ${text}. ${say('computing')}`);
    // Let the words show before the methods take their time.
    requestAnimationFrame(() => setTimeout(() => computeMeasured(name, kind, text), 0));
  }

  function computeMeasured(name, kind, text) {
    const set = measuredSet;
    const estimate = kind === 1 ? Number($('estimate').value) : 0;
    const n = core._explorer_measured_count(set);
    const columns = ['freq', 'bars', 'contrast', 'uncertainty'].map(() => doubles(n));
    core._explorer_measured_points(set, estimate, ...columns.map((c) => c.at));
    const [freq, bars, contrast, uncertainty] = columns.map((c) => c.read(n));
    columns.forEach((c) => core._free(c.at));
    const m = { kind, name, text, estimate, points: { freq, bars, contrast, uncertainty }, methods: {}, fitted: null,
                started: performance.now() };
    const highest = Math.max(...freq);
    const capacity = Math.max(n, kFitSamples);
    const rows = ['freq', 'mtf', 'low', 'high'].map(() => doubles(capacity));
    const fitted = doubles(4);
    kMethods.forEach((method, index) => {
      if (kind === 2 && method === 'fundamental') return;
      const count = core._explorer_measured_method(set, index, estimate, method === 'fit' ? 0 : kReplicates, 1, 0, highest,
                                                   kFitSamples, capacity, ...rows.map((r) => r.at), fitted.at);
      if (count < 0) {
        m.methods[method] = { why: core.UTF8ToString(core._explorer_method_text(set)) };
        return;
      }
      const [f, mtf, low, high] = rows.map((r) => r.read(count));
      m.methods[method] = { freq: f, mtf, low, high };
      if (method === 'fit') m.fitted = fitted.read(4);
    });
    rows.forEach((r) => core._free(r.at));
    core._free(fitted.at);
    m.ms = performance.now() - m.started;
    explorer.measured = m;
    const done = Object.entries(m.methods).map(([k, v]) => (v.why ? `${k}: ${v.why}` : k)).join('; ');
    showDataStatus(`${name}: ${text}. ${done}`);
    showMeasured();
    explorer.dataLoads++;
  }

  // The points with their uncertainty (one standard deviation) and each method's curve with its
  // band, over the curves' plot.
  function showMeasured() {
    const m = explorer.measured;
    const legend = $('data-legend');
    legend.textContent = '';
    // Kept in the tab order; aria-disabled says when they would do nothing.
    $('fit').setAttribute('aria-disabled', String(!(m && m.fitted)));
    $('clear-data').setAttribute('aria-disabled', String(!measuredSet));
    if (!m) {
      explorer.setOverlays([]);
      return;
    }
    const p = m.points;
    const what = m.kind === 2 ? say('measuredSquare') : m.estimate === 1 ? say('measuredFundamental') : say('measuredPeak');
    const overlays = [{ plot: 'curves', kind: 'points', label: what, colour: '#000', freq: p.freq, value: p.contrast,
                        low: p.contrast.map((c, i) => c - p.uncertainty[i]),
                        high: p.contrast.map((c, i) => c + p.uncertainty[i]) }];
    for (const [method, r] of Object.entries(m.methods)) {
      if (r.why) continue;
      overlays.push({ plot: 'curves', kind: 'band', label: method, colour: kMethodColours[method], freq: r.freq,
                      value: r.mtf, low: r.low, high: r.high });
    }
    for (const o of overlays) {
      const item = document.createElement('li');
      const swatch = document.createElement('span');
      swatch.className = 'swatch';
      swatch.style.background = o.colour;
      item.append(swatch, ' ', o.kind === 'band' ? `${o.label}: ${say(o.label === 'fit' ? 'bandFit' : m.kind === 2 ? 'bandNone' : 'bandMc')}` : o.label);
      legend.append(item);
    }
    explorer.setOverlays(overlays);
  }

  function fitSliders() {
    const m = explorer.measured;
    if (!m || !m.fitted) return;
    const [a, b, da, db] = m.fitted;
    const s = explorer.state;
    s.a = Math.min(2, Math.max(0, a));
    s.b = Math.min(8, Math.max(0, b));
    const kept = s.a === a && s.b === b ? '' : ` ${say('fitClamped')}`;
    showDataStatus(`${say('fitted')}: A = ${a.toPrecision(6)} ± ${da.toPrecision(2)} mm, B = ${b.toPrecision(6)} ± ${db.toPrecision(2)}.${kept}`);
    update({ curves: true });
  }

  function wireControls() {
    for (const c of sliders) {
      const take = (text, fromEntry) => {
        const value = Number(text);
        if (text.trim() === '' || !Number.isFinite(value)) return;
        const kept = Math.min(c.high, Math.max(c.low, c.whole ? Math.round(value) : value));
        if (fromEntry && kept !== value) c.entry.value = String(kept);
        explorer.state[c.name] = kept;
        update({ curves: true });
      };
      c.range.addEventListener('input', () => take(c.range.value, false));
      c.entry.addEventListener('input', () => take(c.entry.value, true));
      c.entry.addEventListener('change', () => { c.entry.value = String(explorer.state[c.name]); });
    }
    $('normalise').addEventListener('change', () => {
      explorer.state.normalise = $('normalise').checked;
      update({ curves: true });
    });
    for (const r of document.querySelectorAll('input[name="bars"]'))
      r.addEventListener('change', () => {
        if (!r.checked) return;
        explorer.state.bars = r.value;
        update({ cursor: true });
      });
    $('cursor-range').addEventListener('input', () => moveCursor(Number($('cursor-range').value), true));
    const takeRange = () => {
      const from = Number($('from').value), to = Number($('to').value);
      if (!Number.isFinite(from) || !Number.isFinite(to) || from < 0 || !(to > from) || to > 1000) return;
      explorer.state.from = from;
      explorer.state.to = to;
      update({ curves: true });
    };
    $('from').addEventListener('change', takeRange);
    $('to').addEventListener('change', takeRange);
    $('reset-range').addEventListener('click', () => zoomTo(kDefaults.from, kDefaults.to));
    $('pitch').addEventListener('change', () => {
      const pitch = Number($('pitch').value);
      if (Number.isFinite(pitch) && pitch >= 0.0001 && pitch <= 1) explorer.state.pitch = pitch;
      keepAddress();
      if (lastImage) measureImage();
    });
    $('data-file').addEventListener('change', () => takeFile($('data-file').files[0]));
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      if (e.dataTransfer && e.dataTransfer.files.length > 0) takeFile(e.dataTransfer.files[0]);
    });
    $('estimate').addEventListener('change', () => {
      if (measuredSet && core._explorer_measured_kind(measuredSet) !== 0) takeSet(measuredSet, explorer.measured ? explorer.measured.name : '');
    });
    $('fit').addEventListener('click', fitSliders);
    $('clear-data').addEventListener('click', () => {
      if (measuredSet) core._explorer_measured_free(measuredSet);
      measuredSet = 0;
      lastImage = null;
      explorer.measured = null;
      showDataStatus('');
      showMeasured();
    });
    const exporter = window.mtfExplorerExport;
    $('export-png').addEventListener('click', () => exporter.savePng(explorer));
    $('export-svg').addEventListener('click', () => exporter.saveSvg(explorer));
    $('export-csv').addEventListener('click', () => {
      const s = explorer.state, d = explorer.data;
      const text = core._explorer_curves_csv(s.points, memory.freq, memory.model, memory.square, memory.coltman,
                                             memory.error, d.barsComplete ? memory.response : 0, barCount(s));
      const csv = core.UTF8ToString(text);
      core._free(text);
      exporter.save(new Blob([csv], { type: 'text/csv' }), 'mtf-explorer.csv');
      explorer.lastCsv = csv;
    });
    window.addEventListener('resize', () => {
      for (const u of Object.values(explorer.plots))
        u.setSize({ width: plotWidth(u.root.parentElement), height: u.height });
    });
  }

  // ---- start

  function applyTexts() {
    document.documentElement.lang = language;
    for (const e of document.querySelectorAll('[data-text]')) e.textContent = say(e.dataset.text);
    document.title = say('title');
  }

  applyTexts();
  explorer.state = stateFromAddress();
  showState(explorer.state);
  $('status').textContent = say('loading');
  createExplorerCore().then((module) => {
    core = module;
    for (const name of ['freq', 'model', 'square', 'coltman', 'error', 'response'])
      memory[name] = core._malloc(8 * kCapacity);
    for (const name of ['x', 'target', 'image']) memory[name] = core._malloc(8 * kProfilePoints);
    memory.labels = core._malloc(kLabelBytes);
    makePlots();
    wireControls();
    explorer.ready = true;
    $('status').textContent = '';
    update({ curves: true });
  }).catch((e) => {
    explorer.error = String(e);
    $('status').textContent = say('loadFailed') + e;
  });
})();
