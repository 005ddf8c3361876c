// The explorer's plots as one PNG or SVG picture, and downloads. The SVG is drawn from the same
// series and the same positions uPlot draws them at (valToPos, its axes' ticks), so both pictures
// show what the page shows.
'use strict';

window.mtfExplorerExport = (() => {
  function save(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // The plots in page order with their captions.
  function figures(explorer) {
    return [['curves', 'curves-figure'], ['error', 'error-figure'], ['profile', 'profile-figure']].map(
      ([plot, figure]) => ({ u: explorer.plots[plot],
                             caption: document.querySelector(`#${figure} figcaption`).textContent }));
  }

  const kCaption = 22;  // CSS pixels above each plot for its caption
  const kLegend = 20;   // and below it for the names of its curves

  function legendOf(u) {
    return u.series.slice(1).filter((s) => s.show).map((s) => ({ label: s.label, colour: s._stroke || s.stroke }));
  }

  function colourOf(stroke, u, i) {
    return typeof stroke === 'function' ? stroke(u, i) : stroke;
  }

  function pngCanvas(explorer) {
    const ratio = window.devicePixelRatio || 1;
    const parts = figures(explorer);
    const width = Math.max(...parts.map((p) => p.u.width));
    const height = parts.reduce((h, p) => h + kCaption + p.u.height + kLegend, 0);
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    const ctx = canvas.getContext('2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.scale(ratio, ratio);
    let top = 0;
    for (const { u, caption } of parts) {
      ctx.fillStyle = '#000';
      ctx.font = 'bold 14px sans-serif';
      ctx.fillText(caption, 4, top + 16);
      top += kCaption;
      ctx.drawImage(u.ctx.canvas, 0, top, u.width, u.height);
      top += u.height;
      let x = 8;
      ctx.font = '12px sans-serif';
      u.series.forEach((s, i) => {
        if (i === 0 || !s.show) return;
        ctx.fillStyle = colourOf(s.stroke, u, i) || '#000';
        ctx.fillRect(x, top + 6, 16, 4);
        ctx.fillStyle = '#000';
        ctx.fillText(s.label, x + 20, top + 13);
        x += 28 + ctx.measureText(s.label).width;
      });
      top += kLegend;
    }
    return canvas;
  }

  function savePng(explorer) {
    pngCanvas(explorer).toBlob((blob) => api.save(blob, 'mtf-explorer.png'), 'image/png');
  }

  const escape = (t) => String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

  function svgOfPlot(explorer, u, caption, top) {
    const ratio = u.pxRatio || window.devicePixelRatio || 1;
    const left = u.bbox.left / ratio, plotTop = top + kCaption + u.bbox.top / ratio;
    const w = u.bbox.width / ratio, h = u.bbox.height / ratio;
    const out = [`<text x="4" y="${top + 16}" font-weight="bold" font-size="14">${escape(caption)}</text>`,
                 `<rect x="${left}" y="${plotTop}" width="${w}" height="${h}" fill="none" stroke="#888"/>`];
    // The axes' ticks and numbers as uPlot placed them.
    u.axes.forEach((axis, k) => {
      const splits = axis._splits || [], values = axis._values || [];
      const scale = u.series[0].scale === axis.scale || k === 0 ? 'x' : axis.scale || 'y';
      splits.forEach((v, j) => {
        const p = u.valToPos(v, scale);
        if (k === 0) {
          out.push(`<line x1="${left + p}" y1="${plotTop + h}" x2="${left + p}" y2="${plotTop + h + 5}" stroke="#000"/>`,
                   `<text x="${left + p}" y="${plotTop + h + 17}" font-size="11" text-anchor="middle">${escape(values[j] ?? v)}</text>`);
        } else {
          out.push(`<line x1="${left - 5}" y1="${plotTop + p}" x2="${left}" y2="${plotTop + p}" stroke="#000"/>`,
                   `<text x="${left - 7}" y="${plotTop + p + 4}" font-size="11" text-anchor="end">${escape(values[j] ?? v)}</text>`);
        }
      });
      if (axis.label) {
        out.push(k === 0
          ? `<text x="${left + w / 2}" y="${plotTop + h + 32}" font-size="12" text-anchor="middle">${escape(axis.label)}</text>`
          : `<text transform="translate(14 ${plotTop + h / 2}) rotate(-90)" font-size="12" text-anchor="middle">${escape(axis.label)}</text>`);
      }
    });
    const x = u.data[0];
    u.series.forEach((s, i) => {
      if (i === 0 || !s.show) return;
      const colour = colourOf(s.stroke, u, i) || '#000';
      const y = u.data[i];
      if (s.marker) {  // markers only
        y.forEach((v, j) => {
          if (v === null || v === undefined) return;
          out.push(`<circle cx="${left + u.valToPos(x[j], 'x')}" cy="${plotTop + u.valToPos(v, s.scale)}" r="4" fill="${colour}"/>`);
        });
        return;
      }
      let path = '';
      let pen = 'M';
      y.forEach((v, j) => {
        if (v === null || v === undefined || !Number.isFinite(v)) { pen = 'M'; return; }
        path += `${pen}${(left + u.valToPos(x[j], 'x')).toFixed(2)} ${(plotTop + u.valToPos(v, s.scale)).toFixed(2)}`;
        pen = 'L';
      });
      const dash = s.dash ? ` stroke-dasharray="${s.dash.join(' ')}"` : '';
      out.push(`<path d="${path}" fill="none" stroke="${colour}" stroke-width="${s.width || 1}"${dash}/>`);
    });
    // The further data series of this plot, as drawOverlays draws them.
    const name = u === explorer.plots.error ? 'error' : u === explorer.plots.curves ? 'curves' : null;
    const X = (f) => (left + u.valToPos(f, 'x')).toFixed(2), Y = (v) => (plotTop + u.valToPos(v, 'y')).toFixed(2);
    for (const o of explorer.overlays.filter((o) => name && (o.plot || 'curves') === name)) {
      if (o.kind === 'band') {
        const outline = [...o.freq.map((f, i) => `${X(f)},${Y(o.high[i])}`),
                         ...o.freq.map((f, i) => `${X(f)},${Y(o.low[i])}`).reverse()];
        out.push(`<polygon class="band" points="${outline.join(' ')}" fill="${o.colour}" fill-opacity="0.2"/>`,
                 `<polyline class="band-line" points="${o.freq.map((f, i) => `${X(f)},${Y(o.value[i])}`).join(' ')}" ` +
                 `fill="none" stroke="${o.colour}" stroke-width="1.5"/>`);
      } else {
        o.freq.forEach((f, i) => out.push(
          `<line class="uncertainty" x1="${X(f)}" y1="${Y(o.low[i])}" x2="${X(f)}" y2="${Y(o.high[i])}" stroke="${o.colour}"/>`,
          `<circle class="measured" cx="${X(f)}" cy="${Y(o.value[i])}" r="3.5" fill="${o.colour}"/>`));
      }
    }
    let lx = 8;
    const legendTop = top + kCaption + u.height;
    u.series.forEach((s, i) => {
      if (i === 0 || !s.show) return;
      out.push(`<rect x="${lx}" y="${legendTop + 6}" width="16" height="4" fill="${colourOf(s.stroke, u, i)}"/>`,
               `<text x="${lx + 20}" y="${legendTop + 13}" font-size="12">${escape(s.label)}</text>`);
      lx += 36 + 7 * String(s.label).length;
    });
    return out.join('\n');
  }

  function svgText(explorer) {
    const parts = figures(explorer);
    const width = Math.max(...parts.map((p) => p.u.width));
    let top = 0;
    const body = [];
    for (const { u, caption } of parts) {
      body.push(svgOfPlot(explorer, u, caption, top));
      top += kCaption + u.height + kLegend;
    }
    return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${top}" viewBox="0 0 ${width} ${top}" ` +
           `font-family="sans-serif">\n<rect width="100%" height="100%" fill="#fff"/>\n${body.join('\n')}\n</svg>\n`;
  }

  function saveSvg(explorer) {
    api.save(new Blob([svgText(explorer)], { type: 'image/svg+xml' }), 'mtf-explorer.svg');
  }

  // Downloads go through api.save, which a test may replace.
  const api = { save, savePng, saveSvg, svgText, pngCanvas };
  return api;
})();
