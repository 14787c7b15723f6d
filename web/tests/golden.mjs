// SPDX-License-Identifier: MIT
// The golden vectors through the web edition's engine under Node: the same WebAssembly module
// the page loads must give the x87 unit's bits and faults for every case.
// Then the number texts: each read as a field's text and each result written as a label, both with
// the decimal comma the page uses, as the window does in a Russian locale.
//   node --no-experimental-fetch web/tests/golden.mjs ENGINE.mjs VECTORS.txt.gz NUMBER_TEXTS.txt
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gunzipSync } from 'node:zlib';

const [enginePath, vectorsPath, textsPath] = process.argv.slice(2);
// emscripten 3.1.6's ES module still names the CommonJS __dirname under Node.
globalThis.__dirname = dirname(resolve(enginePath));
const { default: createEngine } = await import(pathToFileURL(resolve(enginePath)));
// Its own reading of the .wasm takes the file: URL for a path, so the bytes are handed over.
const engine = await createEngine({
  wasmBinary: readFileSync(resolve(dirname(resolve(enginePath)), 'engine.wasm')),
});

const faults = ['', 'invalid-operation', 'division-by-zero', 'overflow'];
const inputs = engine._malloc(12 * 4);
const results = engine._malloc(13 * 4);
const bits = (address, count) =>
  Array.from(new Uint32Array(engine.HEAPU8.buffer, address, count), (b) =>
    b.toString(16).toUpperCase().padStart(8, '0'));

let cases = 0;
let mismatches = 0;
for (const line of gunzipSync(readFileSync(vectorsPath)).toString('latin1').split('\n')) {
  if (line === '' || line.startsWith('#')) continue;
  const [given, expected] = line.split(' : ');
  new Uint32Array(engine.HEAPU8.buffer, inputs, 12).set(
    given.split(' ').map((hex) => parseInt(hex, 16)));
  const fault = engine._OrmizaCalculate(inputs, results);
  const actual = fault === 0 ? bits(results, 13).join(' ') : faults[fault];
  ++cases;
  if (actual !== expected && ++mismatches <= 10)
    console.error(`mismatch: ${given}\n  expected ${expected}\n  got      ${actual}`);
}
console.log(`golden vectors in WebAssembly: ${cases} cases, ${mismatches} mismatches`);

const comma = (text) => text.replaceAll('.', ',');
const textSize = 256;
const text = engine._malloc(textSize);
const value = engine._malloc(4);
const write = (string) => {
  const bytes = new TextEncoder().encode(string);
  if (bytes.length >= textSize) throw new Error(`text too long: ${string}`);
  engine.HEAPU8.set(bytes, text);
  engine.HEAPU8[text + bytes.length] = 0;
};
let reads = 0;
let writes = 0;
let textMismatches = 0;
for (const line of readFileSync(textsPath, 'utf8').split('\n')) {
  if (line === '' || line.startsWith('#')) continue;
  const [kind, first, second, third] = line.split(' ');
  let got;
  let expected;
  if (kind === 'read') {
    write(comma(first));
    const status = engine._OrmizaRead(text, value);
    got = ['', 'refused', 'overflow'][status] || bits(value, 1)[0];
    expected = second;
    ++reads;
  } else {
    new Uint32Array(engine.HEAPU8.buffer, value, 1)[0] = parseInt(first, 16);
    const single = new Float32Array(engine.HEAPU8.buffer, value, 1)[0];
    const length = engine._OrmizaFixed(single, Number(second), text, textSize);
    got = new TextDecoder().decode(engine.HEAPU8.subarray(text, text + length));
    expected = comma(third);
    ++writes;
  }
  if (got !== expected && ++textMismatches <= 10)
    console.error(`mismatch: ${line}\n  got ${got}`);
}
// As the window reads in Russian: digits grouped by three with a no-break space, and only so.
const reading = (string) => {
  write(string);
  const status = engine._OrmizaRead(text, value);
  return ['', 'refused', 'overflow'][status] || bits(value, 1)[0];
};
for (const [written, same] of [['1\u00A0000,5', '1000,5'], ['\u221212\u00A0345\u00A0678', '-12345678'],
  ['1\u00A000', 'x'], ['1 000', 'x'], ['1\u202F000', 'x']]) {
  if (reading(written) !== reading(same) && ++textMismatches <= 10)
    console.error(`mismatch: ${JSON.stringify(written)} reads as ${reading(written)}`);
}

console.log(`number texts in WebAssembly: ${reads} read, ${writes} written, ` +
  `${textMismatches} mismatches`);
process.exit(cases >= 100000 && mismatches === 0 && reads > 0 && writes > 0 &&
  textMismatches === 0 ? 0 : 1);
