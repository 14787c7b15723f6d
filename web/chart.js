// SPDX-License-Identifier: MIT
// The sweep's charts: one small chart per chosen result over the swept input, drawn as plain
// SVG. No chart library: a line with gaps, two axes and a cursor are a few dozen lines here,
// while a library would more than double what the page loads and would need styles or scripts
// that the page's strict policy forbids. A fault leaves a gap in the line; pointing at a chart,
// touching it, or the arrow keys on a focused chart move a cursor through the points of all of
// them at once.

const svgNs = 'http://www.w3.org/2000/svg';
const height = 200;

function element(name, attributes = {}, text = null) {
  const e = document.createElementNS(svgNs, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  if (text !== null) e.textContent = text;
  return e;
}

// About five round steps (1, 2 or 5 times a power of ten) across [min, max].
function ticks(min, max) {
  const raw = (max - min) / 5;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = power * [1, 2, 5, 10].find((m) => m * power >= raw * 0.75);
  const decimals = Math.max(0, -Math.floor(Math.log10(step) + 1e-9));
  const format = new Intl.NumberFormat('ru-RU', { maximumFractionDigits: decimals,
    minimumFractionDigits: decimals });
  const values = [];
  for (let v = Math.ceil(min / step) * step; v <= max + step * 1e-9; v += step) values.push(v);
  return values.map((v) => [v, format.format(Math.abs(v) < step * 1e-9 ? 0 : v)]);
}

function extent(values) {
  let min = Infinity;
  let max = -Infinity;
  for (const v of values)
    if (Number.isFinite(v)) {
      if (v < min) min = v;
      if (v > max) max = v;
    }
  if (min === Infinity) return [0, 1];
  if (min === max) return [min - (Math.abs(min) || 1) * 0.5, max + (Math.abs(max) || 1) * 0.5];
  const pad = (max - min) * 0.05;
  return [min - pad, max + pad];
}

// One chart: the line through ys over xs, gaps where ys is NaN; as wide in its own units as on
// screen, so that its text is as large as the page's on a phone too.
function chart(xs, ys, xTitle, yTitle, [xMin, xMax], width) {
  const plot = { left: 76, right: width - 14, top: 12, bottom: height - 40 };
  const [yMin, yMax] = extent(ys);
  const sx = (x) => plot.left + ((x - xMin) / (xMax - xMin)) * (plot.right - plot.left);
  const sy = (y) => plot.bottom - ((y - yMin) / (yMax - yMin)) * (plot.bottom - plot.top);
  const svg = element('svg', { viewBox: `0 0 ${width} ${height}`, class: 'chart', tabindex: 0,
    role: 'img', 'aria-label': `${yTitle} в зависимости от ${xTitle}: ${xs.length} точек` });
  svg.append(element('rect', { class: 'plot', x: plot.left, y: plot.top,
    width: plot.right - plot.left, height: plot.bottom - plot.top }));
  for (const [v, label] of ticks(yMin, yMax)) {
    const y = sy(v).toFixed(1);
    svg.append(element('line', { class: 'grid', x1: plot.left, x2: plot.right, y1: y, y2: y }));
    svg.append(element('text', { class: 'tick', x: plot.left - 6, y, 'text-anchor': 'end',
      'dominant-baseline': 'middle' }, label));
  }
  for (const [v, label] of ticks(xMin, xMax)) {
    const x = sx(v).toFixed(1);
    svg.append(element('line', { class: 'grid', x1: x, x2: x, y1: plot.top, y2: plot.bottom }));
    svg.append(element('text', { class: 'tick', x, y: plot.bottom + 16, 'text-anchor': 'middle' },
      label));
  }
  svg.append(element('text', { class: 'axis-title', x: plot.left, y: height - 4 }, xTitle));
  const parts = [];
  let pen = 'M';
  for (let i = 0; i < xs.length; ++i) {
    if (!Number.isFinite(ys[i])) {
      pen = 'M';
      continue;
    }
    parts.push(`${pen}${sx(xs[i]).toFixed(1)} ${sy(ys[i]).toFixed(1)}`);
    pen = 'L';
  }
  svg.append(element('path', { class: 'line', d: parts.join('') }));
  // A lone point between two gaps has no line to show it.
  if (xs.length <= 60)
    for (let i = 0; i < xs.length; ++i)
      if (Number.isFinite(ys[i]))
        svg.append(element('circle', { class: 'point', cx: sx(xs[i]).toFixed(1),
          cy: sy(ys[i]).toFixed(1), r: 3 }));
  const cursor = element('g', { class: 'cursor', visibility: 'hidden' });
  const rule = element('line', { y1: plot.top, y2: plot.bottom });
  const dot = element('circle', { r: 4.5 });
  cursor.append(rule, dot);
  svg.append(cursor);
  const show = (i) => {
    const x = sx(xs[i]).toFixed(1);
    rule.setAttribute('x1', x);
    rule.setAttribute('x2', x);
    dot.setAttribute('visibility', Number.isFinite(ys[i]) ? 'visible' : 'hidden');
    if (Number.isFinite(ys[i])) {
      dot.setAttribute('cx', x);
      dot.setAttribute('cy', sy(ys[i]).toFixed(1));
    }
    cursor.setAttribute('visibility', 'visible');
  };
  const toData = (px) => xMin + ((px - plot.left) / (plot.right - plot.left)) * (xMax - xMin);
  return { svg, show, toData, title: yTitle, width };
}

// The point of xs (ascending) nearest to x.
function nearest(xs, x) {
  let lo = 0;
  let hi = xs.length - 1;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (xs[mid] < x) lo = mid + 1;
    else hi = mid;
  }
  return lo > 0 && x - xs[lo - 1] < xs[lo] - x ? lo - 1 : lo;
}

// Draws one chart per entry of lines ({ title, ys }) into container, replacing what was there;
// onPoint(i) hears of every move of the cursor.
export function drawCharts(container, xs, xTitle, lines, onPoint) {
  const range = extent(xs);
  const width = Math.max(320, Math.round(container.clientWidth));
  const charts = lines.map(({ title, ys }) => chart(xs, ys, xTitle, title, range, width));
  let at = -1;
  const move = (i) => {
    at = Math.max(0, Math.min(xs.length - 1, i));
    for (const c of charts) c.show(at);
    onPoint(at);
  };
  for (const c of charts) {
    const heading = document.createElement('h3');
    heading.textContent = c.title;
    // A mouse shows the point under it; a finger, the point it touches.
    const pointAt = (event) => {
      const box = c.svg.getBoundingClientRect();
      move(nearest(xs, c.toData(((event.clientX - box.left) / box.width) * c.width)));
    };
    c.svg.addEventListener('pointermove', pointAt);
    c.svg.addEventListener('pointerdown', pointAt);
    c.svg.addEventListener('keydown', (event) => {
      const step = { ArrowLeft: -1, ArrowRight: 1, PageDown: -10, PageUp: 10 }[event.key];
      if (step !== undefined) move((at < 0 ? 0 : at) + step);
      else if (event.key === 'Home') move(0);
      else if (event.key === 'End') move(xs.length - 1);
      else return;
      event.preventDefault();
    });
    c.figure = document.createElement('figure');
    c.figure.append(heading, c.svg);
  }
  container.replaceChildren(...charts.map((c) => c.figure));
}
