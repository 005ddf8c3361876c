// Draws the HP-GL of a plot job on a canvas, as a pen plotter would put it on paper: the commands
// the plot driver sends (IN, VS, SP, LT, IW, PU, PD), y upwards, the plotter's units scaled to fit.
'use strict';

window.drawHpglPreview = (function () {
  const kPenColours = ['#000000', '#000000', '#c00000', '#0060c0', '#008000', '#a000a0', '#c08000'];
  // Dash patterns of LT 2 to 5, as a fraction of the canvas width.
  const kDashes = { 2: [0.004, 0.004], 3: [0.012, 0.004], 4: [0.012, 0.004, 0.002, 0.004],
                    5: [0.008, 0.006] };

  function commands(text) {
    const out = [];
    for (const piece of text.split(';')) {
      const t = piece.trim();
      if (t.length < 2) continue;
      // "IN VS10 SP1 LT" carries several commands in one piece.
      for (const part of t.match(/[A-Z]{2}[^A-Z]*/g) || []) {
        const numbers = part.slice(2).trim().split(/[\s,]+/).filter((s) => s !== '').map(Number);
        out.push({ name: part.slice(0, 2), numbers: numbers });
      }
    }
    return out;
  }

  return function draw(canvas, text) {
    const list = commands(text);
    let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
    for (const c of list) {
      if (c.name === 'PU' || c.name === 'PD' || c.name === 'IW') {
        for (let i = 0; i + 1 < c.numbers.length; i += 2) {
          minX = Math.min(minX, c.numbers[i]);
          maxX = Math.max(maxX, c.numbers[i]);
          minY = Math.min(minY, c.numbers[i + 1]);
          maxY = Math.max(maxY, c.numbers[i + 1]);
        }
      }
    }
    const ctx = canvas.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#ffffff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    if (!(maxX > minX) || !(maxY > minY)) return;
    const margin = 8;
    const scale = Math.min((canvas.width - 2 * margin) / (maxX - minX),
                           (canvas.height - 2 * margin) / (maxY - minY));
    const px = (x) => margin + (x - minX) * scale;
    const py = (y) => canvas.height - margin - (y - minY) * scale;
    ctx.lineWidth = 1;
    ctx.strokeStyle = kPenColours[1];
    let x = 0, y = 0, pen = 1, drawing = false;
    // One path per pen-down run, so that a dash pattern runs on along a curve.
    const finish = () => {
      if (drawing) ctx.stroke();
      drawing = false;
    };
    ctx.save();
    for (const c of list) {
      const n = c.numbers;
      switch (c.name) {
        case 'SP':
          finish();
          pen = n.length ? n[0] : 0;
          ctx.strokeStyle = kPenColours[pen] || '#000000';
          break;
        case 'LT':
          finish();
          ctx.setLineDash(n.length && kDashes[n[0]] ? kDashes[n[0]].map((d) => d * canvas.width) : []);
          break;
        case 'IW': {
          finish();
          const dash = ctx.getLineDash();
          ctx.restore();
          ctx.save();
          if (n.length === 4) {
            ctx.beginPath();
            ctx.rect(px(n[0]), py(n[3]), (n[2] - n[0]) * scale, (n[3] - n[1]) * scale);
            ctx.clip();
          }
          ctx.strokeStyle = kPenColours[pen] || '#000000';
          ctx.setLineDash(dash);
          break;
        }
        case 'IN':
        case 'PU':
          finish();
          for (let i = 0; i + 1 < n.length; i += 2) {
            x = n[i];
            y = n[i + 1];
          }
          break;
        case 'PD':
          for (let i = 0; i + 1 < n.length; i += 2) {
            if (pen !== 0) {
              if (!drawing) {
                ctx.beginPath();
                ctx.moveTo(px(x), py(y));
                drawing = true;
              }
              ctx.lineTo(px(n[i]), py(n[i + 1]));
            }
            x = n[i];
            y = n[i + 1];
          }
          break;
        default:
          break;
      }
    }
    finish();
    ctx.restore();
  };
})();
