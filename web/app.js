// SPDX-License-Identifier: MIT
// The page's behaviour: read the twelve fields through the engine, calculate, show the thirteen
// results, or show the window's message and lead back to the field it is about; then what the
// page adds to the window: the nearest standard parts, a sweep of one input drawn as charts and
// downloadable as ormiza-calc's CSV, a link that holds the design, and printing. Every number is
// read, calculated and written by the engine (the desktop program's core in WebAssembly); this
// script only moves texts between the page and the engine. Every text reaches the page as text
// (textContent, value), never as markup.
import createEngine from './engine.js';
import { drawCharts } from './chart.js';

const $ = (id) => document.getElementById(id);
const form = $('design');
const fields = Array.from(form.querySelectorAll('.inputs input'));
const results = Array.from(form.querySelectorAll('.results dd'));
const button = $('BitBtn1');
const announce = $('announce');
const series = $('series');
const standard = Array.from(document.querySelectorAll('.standard dd'));
const sweepForm = $('sweep');
const sweepInput = $('sweep-input');
const range = [$('sweep-start'), $('sweep-stop'), $('sweep-step')];
const csvLink = $('sweep-csv');
const link = $('link');

// A message box: the caption of the field it is about (if any) and the words.
class MessageBox {
  constructor(box, field, text) {
    Object.assign(this, { box, field, text, invalid: null });
  }

  show(words, field) {
    this.clear();
    if (this.field) {
      this.field.textContent = field ? field.labels[0].textContent : '';
      this.field.hidden = !field;
    }
    this.text.textContent = words;
    this.box.hidden = false;
    if (field) {
      this.invalid = field;
      field.setAttribute('aria-invalid', 'true');
      field.setAttribute('aria-describedby', this.text.id);
      // Back to the field with its text selected, ready to be typed over.
      field.focus();
      field.select();
    }
  }

  clear() {
    this.box.hidden = true;
    if (this.invalid) {
      this.invalid.removeAttribute('aria-invalid');
      this.invalid.removeAttribute('aria-describedby');
      this.invalid = null;
    }
  }
}

const message = new MessageBox($('message'), $('message-field'), $('message-text'));
const sweepMessage = new MessageBox($('sweep-message'), $('sweep-message-field'),
  $('sweep-message-text'));
const standardMessage = new MessageBox($('standard-message'), null, $('standard-message'));

// Without its engine the page cannot calculate: it says so, and Calculate stays disabled.
const engine = await createEngine().catch((error) => {
  message.show('Расчёт недоступен: браузер не смог загрузить модуль расчёта.', null);
  throw error;
});
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();
// The engine's working memory, taken once: twelve inputs, thirteen results, the standard parts,
// one value, one short text.
const inputsAt = engine._malloc(fields.length * 4);
const resultsAt = engine._malloc(results.length * 4);
const standardAt = engine._malloc(standard.length * 4);
const valueAt = engine._malloc(4);
const textAt = engine._malloc(64);

// A zero-terminated UTF-8 text the engine wrote at address.
function engineText(address) {
  const bytes = engine.HEAPU8.subarray(address);
  return fromUtf8.decode(bytes.subarray(0, bytes.indexOf(0)));
}

// Bytes handed to the engine, zero-terminated, in memory freed after use(address).
function withEngineBytes(bytes, use) {
  const at = engine._malloc(bytes.length + 1);
  try {
    engine.HEAPU8.set(bytes, at);
    engine.HEAPU8[at + bytes.length] = 0;
    return use(at);
  } finally {
    engine._free(at);
  }
}

class Refusal extends Error {
  constructor(text, field) {
    super(text);
    this.field = field;
  }
}

// The core's number for a value beyond the singles, as OrmizaCalculate returns it too.
const faultOverflow = 3;
const faultWords = (fault) => engineText(engine._OrmizaFaultMessage(fault));

function notANumber(text) {
  // The quoting counts UTF-16 units, as the window does, so the text goes over as they are.
  const units = new Uint16Array(text.length);
  for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
  return withEngineBytes(new Uint8Array(units.buffer),
    (at) => engineText(engine._OrmizaNotANumberMessage(at, text.length)));
}

// A field's value as the window reads it, or its refusal.
function read(field) {
  const status = withEngineBytes(utf8.encode(field.value), (at) => engine._OrmizaRead(at, valueAt));
  if (status === 1) throw new Refusal(notANumber(field.value), field);
  if (status === 2) throw new Refusal(faultWords(faultOverflow), field);
  return engine.HEAPF32[valueAt >> 2];
}

// Field by field, top to bottom: the first refused field is the one reported.
function readInputs() {
  return Float32Array.from(fields, read);
}

// A value as the window shows it; decimals -1: the shortest text that reads back as the value,
// as ormiza-calc writes a standard part.
function shown(value, decimals) {
  const length = decimals < 0 ? engine._OrmizaShortest(value, textAt, 64)
    : engine._OrmizaFixed(value, decimals, textAt, 64);
  return engineText(textAt).slice(0, length);
}

// ---- One design ---------------------------------------------------------------------------------

let calculated = null; // the inputs of the results on show

function showStandard() {
  standardMessage.clear();
  const chosen = series.selectedIndex;
  for (const label of standard)
    label.previousElementSibling.textContent =
      label.previousElementSibling.dataset.caption.replace('%1', series.value);
  if (calculated === null) return;
  engine.HEAPF32.set(calculated, inputsAt >> 2);
  const fault = engine._OrmizaStandard(inputsAt, chosen, standardAt);
  standard.forEach((label, i) => {
    label.textContent = fault === 0
      ? shown(engine.HEAPF32[(standardAt >> 2) + i], Number(label.dataset.decimals)) : '';
  });
  if (fault !== 0) standardMessage.show(faultWords(fault), null);
}

function calculate() {
  try {
    const inputs = readInputs();
    engine.HEAPF32.set(inputs, inputsAt >> 2);
    const fault = engine._OrmizaCalculate(inputsAt, resultsAt);
    if (fault !== 0) throw new Refusal(faultWords(fault), null);
    const spoken = [];
    results.forEach((label, i) => {
      label.textContent = shown(engine.HEAPF32[(resultsAt >> 2) + i], Number(label.dataset.decimals));
      spoken.push(`${label.previousElementSibling.textContent}: ${label.textContent}`);
    });
    message.clear();
    announce.textContent = spoken.join('; ');
    calculated = inputs;
    showStandard();
    keepInAddress();
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    // The results stay as they were: a refused design does not wipe the last good one.
    message.show(error.message, error.field);
  }
}

// ---- The design in the address --------------------------------------------------------------------

// Commas stay commas (a fragment may hold them), so a link reads as the fields do.
const encoded = (text) => encodeURIComponent(text).replace(/%2C/g, ',');

function keepInAddress() {
  const parts = fields.map((field) => `${field.name}=${encoded(field.value)}`);
  parts.push(`series=${series.value}`);
  history.replaceState(null, '', `#${parts.join('&')}`);
  link.value = location.href;
  $('copy-link').disabled = false;
}

// A link is anyone's text: each value goes into its field as typed, to be read and refused there
// like any other; names the page does not know are passed over.
function openAddress() {
  const given = new URLSearchParams(location.hash.slice(1));
  let any = false;
  for (const field of fields)
    if (given.has(field.name)) {
      field.value = given.get(field.name);
      any = true;
    }
  const named = Array.from(series.options).find((o) => o.value === given.get('series'));
  if (named) series.value = named.value;
  if (any) calculate();
}

$('copy-link').addEventListener('click', () => {
  const status = $('copy-status');
  navigator.clipboard.writeText(link.value).then(
    () => { status.textContent = 'Ссылка скопирована.'; },
    () => {
      link.select();
      status.textContent = 'Ссылка выделена: скопируйте её сочетанием Ctrl+C.';
    });
});
$('print').addEventListener('click', () => window.print());

// ---- The sweep ------------------------------------------------------------------------------------

// More points than a chart can show apart, and a CSV of some 20 MB.
const maxPoints = 100000;
const stride = 1 + results.length; // the swept value, then the results
// What each refusal of a range means, in the words ormiza-calc uses for them in Russian.
const rangeWords = {
  TooSmallForSingle: (d) => `значение ${d} слишком мало для одинарной точности, в ней оно стало бы 0.`,
  TooManyDigits: () => 'для точного шага диапазону нужно больше 36 цифр.',
  ZeroStep: () => 'шаг равен нулю.',
  NegativeStep: () => 'шаг отрицателен.',
  StopBelowStart: () => 'конец меньше начала.',
  StepDoesNotDivide: (d) =>
    `шаг не укладывается в конец − начало целое число раз; последний целый шаг кончается на ${d}.`,
  TooManyValues: (d) => `в диапазоне ${d} значений, больше предела в ${maxPoints} точек.`,
};
// The field of the three a range's refusal is about; the start for the rest.
const rangeField = { StopBelowStart: 1, ZeroStep: 2, NegativeStep: 2, StepDoesNotDivide: 2,
  TooManyDigits: 2, TooManyValues: 2 };
const capitalised = (text) => text.charAt(0).toUpperCase() + text.slice(1);

function sweep() {
  try {
    readInputs();
    range.forEach(read);
    const chosen = Array.from(sweepForm.querySelectorAll('.choices input:checked'));
    if (chosen.length === 0) throw new Refusal('Отметьте хотя бы один результат.', null);
    const swept = fields.findIndex((field) => field.name === sweepInput.value);
    const request = fields.map((field, i) =>
      `${field.name}=${i === swept ? range.map((f) => f.value).join(':') : field.value}`).join('\n');
    const count = withEngineBytes(utf8.encode(request), (at) => engine._OrmizaSweep(at, maxPoints));
    if (count < 0) {
      const [kind, detail] = engineText(engine._OrmizaSweepProblem()).split('\n');
      const line = -count - 1;
      const words = capitalised((rangeWords[kind] ?? (() => kind))(detail));
      throw new Refusal(words, line === swept ? range[rangeField[kind] ?? 0] : fields[line]);
    }
    const values = engine.HEAPF32.slice(engine._OrmizaSweepValues() >> 2,
      (engine._OrmizaSweepValues() >> 2) + count * stride);
    const faults = engine.HEAPU8.slice(engine._OrmizaSweepFaults(),
      engine._OrmizaSweepFaults() + count);
    const csv = engine.HEAPU8.slice(engine._OrmizaSweepCsv(),
      engine._OrmizaSweepCsv() + engine._OrmizaSweepCsvSize());
    const xs = Float64Array.from({ length: count }, (_, i) => values[i * stride]);
    let texts = null; // read from the CSV when a point is first shown
    const xTitle = sweepInput.selectedOptions[0].textContent;
    const lines = chosen.map((box) => {
      const r = results.findIndex((label) => label.dataset.name === box.value);
      return {
        title: box.parentElement.textContent,
        ys: Float64Array.from({ length: count },
          (_, i) => (faults[i] === 0 ? values[i * stride + 1 + r] : NaN)),
        decimals: Number(results[r].dataset.decimals),
        r,
      };
    });
    sweepMessage.clear();
    const point = $('chart-point');
    point.textContent = '';
    drawCharts($('charts'), xs, xTitle, lines, (i) => {
      const parts = lines.map(({ title, r, decimals }) => `${title}: ${faults[i] === 0
        ? shown(values[i * stride + 1 + r], decimals) : faultWords(faults[i])}`);
      texts ??= sweptTexts(csv, swept);
      point.textContent = `${xTitle}: ${texts[i]}; ${parts.join('; ')}`;
    });
    if (csvLink.href) URL.revokeObjectURL(csvLink.href);
    csvLink.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv' }));
    csvLink.hidden = false;
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    sweepMessage.show(error.message, error.field);
  }
}

// The swept input's values as the CSV writes them, with the decimal comma the page shows.
function sweptTexts(csv, column) {
  const rows = fromUtf8.decode(csv).split('\n').slice(1, -1);
  return rows.map((row) => row.split(',')[column].replace('.', ','));
}

// ---- Start ------------------------------------------------------------------------------------

form.addEventListener('submit', (event) => {
  event.preventDefault();
  calculate();
});
sweepForm.addEventListener('submit', (event) => {
  event.preventDefault();
  sweep();
});
series.addEventListener('change', () => {
  showStandard();
  if (calculated !== null) keepInAddress();
});
for (const box of [message, sweepMessage])
  for (const field of [...fields, ...range])
    field.addEventListener('input', () => { if (box.invalid === field) box.clear(); });
window.addEventListener('hashchange', openAddress);

for (const control of [button, $('sweep-draw')]) control.disabled = false;
fields[0].focus();
fields[0].select();
openAddress();
document.documentElement.dataset.ready = 'true';
performance.mark('ormiza-ready');

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
