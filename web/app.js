// SPDX-License-Identifier: MIT
// The page's behaviour: read the twelve fields through the engine, calculate, show the thirteen
// results, or show the window's message and lead back to the field it is about. Every number is
// read, calculated and written by the engine (the desktop program's core in WebAssembly); this
// script only moves texts between the page and the engine. Every text reaches the page as text
// (textContent), never as markup.
import createEngine from './engine.js';

const form = document.getElementById('design');
const fields = Array.from(form.querySelectorAll('.inputs input'));
const results = Array.from(form.querySelectorAll('.results dd'));
const button = document.getElementById('BitBtn1');
const message = document.getElementById('message');
const messageField = document.getElementById('message-field');
const messageText = document.getElementById('message-text');
const announce = document.getElementById('announce');

// Without its engine the page cannot calculate: it says so, and Calculate stays disabled.
const engine = await createEngine().catch((error) => {
  messageField.hidden = true;
  messageText.textContent = 'Расчёт недоступен: браузер не смог загрузить модуль расчёта.';
  message.hidden = false;
  throw error;
});
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();
// The engine's working memory, taken once: twelve inputs, thirteen results, one value.
const inputsAt = engine._malloc(fields.length * 4);
const resultsAt = engine._malloc(results.length * 4);
const valueAt = engine._malloc(4);
const textAt = engine._malloc(64);

// A zero-terminated UTF-8 text the engine wrote at Address.
function engineText(address) {
  const bytes = engine.HEAPU8.subarray(address);
  return fromUtf8.decode(bytes.subarray(0, bytes.indexOf(0)));
}

// Text handed to the engine, in memory the caller frees.
function withEngineText(bytes, use) {
  const at = engine._malloc(bytes.length + 1);
  try {
    engine.HEAPU8.set(bytes, at);
    engine.HEAPU8[at + bytes.length] = 0;
    return use(at);
  } finally {
    engine._free(at);
  }
}

// The core's number for a value beyond the singles, as OrmizaCalculate returns it too.
const faultOverflow = 3;

class Refusal extends Error {
  constructor(text, field) {
    super(text);
    this.field = field;
  }
}

function notANumber(text) {
  // The quoting counts UTF-16 units, as the window does, so the text goes over as they are.
  const units = new Uint16Array(text.length);
  for (let i = 0; i < text.length; ++i) units[i] = text.charCodeAt(i);
  const bytes = new Uint8Array(units.buffer);
  return withEngineText(bytes, (at) => engineText(engine._OrmizaNotANumberMessage(at, text.length)));
}

function read(field) {
  const status = withEngineText(utf8.encode(field.value), (at) => engine._OrmizaRead(at, valueAt));
  if (status === 1) throw new Refusal(notANumber(field.value), field);
  if (status === 2) throw new Refusal(engineText(engine._OrmizaFaultMessage(faultOverflow)), field);
  return engine.HEAPF32[valueAt >> 2];
}

function shown(value, decimals) {
  const length = engine._OrmizaFixed(value, decimals, textAt, 64);
  return engineText(textAt).slice(0, length);
}

function showMessage(text, field) {
  messageField.textContent = field ? field.labels[0].textContent : '';
  messageField.hidden = !field;
  messageText.textContent = text;
  message.hidden = false;
  if (field) {
    field.setAttribute('aria-invalid', 'true');
    field.setAttribute('aria-describedby', 'message-text');
    // Back to the field with its text selected, ready to be typed over.
    field.focus();
    field.select();
  }
}

function clearMessage() {
  message.hidden = true;
  for (const field of fields) {
    field.removeAttribute('aria-invalid');
    field.removeAttribute('aria-describedby');
  }
}

function calculate() {
  try {
    // Field by field, top to bottom: the first refused field is the one reported.
    const inputs = new Float32Array(fields.length);
    fields.forEach((field, i) => { inputs[i] = read(field); });
    engine.HEAPF32.set(inputs, inputsAt >> 2);
    const fault = engine._OrmizaCalculate(inputsAt, resultsAt);
    if (fault !== 0) throw new Refusal(engineText(engine._OrmizaFaultMessage(fault)), null);
    const values = engine.HEAPF32.subarray(resultsAt >> 2, (resultsAt >> 2) + results.length);
    const spoken = [];
    results.forEach((label, i) => {
      label.textContent = shown(values[i], Number(label.dataset.decimals));
      spoken.push(`${label.previousElementSibling.textContent}: ${label.textContent}`);
    });
    clearMessage();
    announce.textContent = spoken.join('; ');
  } catch (error) {
    if (!(error instanceof Refusal)) throw error;
    // The results stay as they were: a refused design does not wipe the last good one.
    showMessage(error.message, error.field);
  }
}

form.addEventListener('submit', (event) => {
  event.preventDefault();
  calculate();
});
for (const field of fields)
  field.addEventListener('input', () => {
    if (field.getAttribute('aria-invalid') === 'true') clearMessage();
  });

button.disabled = false;
fields[0].focus();
fields[0].select();
document.documentElement.dataset.ready = 'true';
performance.mark('ormiza-ready');

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
