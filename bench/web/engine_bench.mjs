// SPDX-License-Identifier: MIT
// Time per design in the web edition's engine under Node: the worked example and its neighbours,
// 10^5 designs per round, the best of five rounds (the slower rounds are the machine's noise).
//   node --no-experimental-fetch bench/web/engine_bench.mjs build-web/engine.mjs
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const enginePath = resolve(process.argv[2] ?? 'build-web/engine.mjs');
// emscripten 3.1.6's ES module still names the CommonJS __dirname under Node.
globalThis.__dirname = dirname(enginePath);
const { default: createEngine } = await import(pathToFileURL(enginePath));
const engine = await createEngine({
  wasmBinary: readFileSync(resolve(dirname(enginePath), 'engine.wasm')),
});

const worked = [1.2, 0.015, 2.2, 45, 9, 0.35, 100, 60, 0.8, 125, 70, 0.0002];
const designs = 100000;
const inputs = engine._malloc(12 * 4);
const results = engine._malloc(13 * 4);
const fields = new Float32Array(engine.HEAPU8.buffer, inputs, 12);
let best = Infinity;
for (let round = 0; round < 5; ++round) {
  const start = process.hrtime.bigint();
  for (let i = 0; i < designs; ++i) {
    fields.set(worked);
    fields[5] = 0.1 + (i % 1000) * 0.001; // the load current, so no two neighbours are alike
    if (engine._OrmizaCalculate(inputs, results) !== 0) throw new Error(`design ${i} faulted`);
  }
  best = Math.min(best, Number(process.hrtime.bigint() - start) / designs / 1000);
}
console.log(`one design in WebAssembly: ${best.toFixed(2)} µs (best of 5 rounds of ${designs})`);
