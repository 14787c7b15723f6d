#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web edition into ./build-web: the core compiled to WebAssembly with Debian's
# emscripten, on MPFR (a browser has no x87 unit; scripts/build-mpfr-wasm.sh, cached).
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mpfr=$(scripts/build-mpfr-wasm.sh | tail -n 1)
out=build-web
mkdir -p "$out"

# The arithmetic's flags are those of every other build (cmake/Flags.cmake): no contraction into
# fused operations, no fast math; the portable extended type in place of the x87 unit.
flags=(-std=c++20 -O2 -fexceptions -ffp-contract=off -fno-fast-math
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror
    -DORMIZA_PORTABLE_EXTENDED=1 -I. -isystem "$mpfr/include")
core=(calc/errors.cpp calc/float_env.cpp calc/decimal_text.cpp calc/filter_calculation.cpp
    calc/portable_extended.cpp)
emcc "${flags[@]}" "${core[@]}" web/engine.cpp "$mpfr/lib/libmpfr.a" "$mpfr/lib/libgmp.a" \
    -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createEngine -sALLOW_MEMORY_GROWTH=1 \
    -sEXPORTED_FUNCTIONS=_OrmizaCalculate,_OrmizaRead,_OrmizaFixed,_malloc,_free \
    -sEXPORTED_RUNTIME_METHODS=HEAPU8 -sENVIRONMENT=web,worker,node \
    -o "$out/engine.mjs"
ls -l "$out/engine.mjs" "$out/engine.wasm"
echo "web: engine.wasm is $(gzip -9c "$out/engine.wasm" | wc -c) bytes gzip"
