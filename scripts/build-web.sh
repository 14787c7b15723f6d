#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web edition into ./build-web: the core compiled to WebAssembly with Debian's
# emscripten, on MPFR (a browser has no x87 unit; scripts/build-mpfr-wasm.sh, cached) and
# double-conversion (no to_chars for floats there; scripts/build-double-conversion-wasm.sh),
# and the page around it in ./build-web/site, a folder of static files to put on any web server.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mpfr=$(scripts/build-mpfr-wasm.sh | tail -n 1)
shortest=$(scripts/build-double-conversion-wasm.sh | tail -n 1)
out=build-web
mkdir -p "$out"

# The arithmetic's flags are those of every other build (cmake/Flags.cmake): no contraction into
# fused operations, no fast math; the portable extended type in place of the x87 unit.
flags=(-std=c++20 -O2 -fexceptions -ffp-contract=off -fno-fast-math
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror
    -DORMIZA_PORTABLE_EXTENDED=1 -I. -isystem "$mpfr/include" -isystem "$shortest/include")
core=(calc/errors.cpp calc/float_env.cpp calc/decimal_text.cpp calc/filter_calculation.cpp
    calc/portable_extended.cpp calc/messages.cpp calc/standard_parts.cpp calc/design.cpp
    calc/csv_fields.cpp calc/sweep_values.cpp calc/shortest_single.cpp)
# What the page's script calls (web/engine.cpp), and the memory it hands texts over in.
exports=(OrmizaCalculate OrmizaRead OrmizaFixed OrmizaNotANumberMessage OrmizaFaultMessage
    OrmizaStandard OrmizaShortest OrmizaSweep OrmizaSweepCsv OrmizaSweepCsvSize OrmizaSweepValues
    OrmizaSweepFaults OrmizaSweepProblem malloc free)
emcc "${flags[@]}" "${core[@]}" web/engine.cpp "$mpfr/lib/libmpfr.a" "$mpfr/lib/libgmp.a" \
    "$shortest/lib/libdouble-conversion.a" \
    -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createEngine -sALLOW_MEMORY_GROWTH=1 \
    -sEXPORTED_FUNCTIONS="$(printf '_%s,' "${exports[@]}" | sed 's/,$//')" \
    -sEXPORTED_RUNTIME_METHODS=HEAPU8,HEAPF32 -sENVIRONMENT=web,worker,node -sDYNAMIC_EXECUTION=0 \
    -o "$out/engine.mjs"
echo "web: engine.wasm is $(gzip -9c "$out/engine.wasm" | wc -c) bytes gzip"

# The page: its rows written from the design table by a small program built for this machine.
site=$out/site
rm -rf "$site"
mkdir -p "$site/pictures"
c++ -std=c++20 -O1 -Wall -Wextra -Werror -I. web/make_page.cpp -o "$out/make_page"
"$out/make_page" web/index.html >"$site/index.html"
cp web/app.js web/chart.js web/style.css web/manifest.webmanifest "$site/"
cp web/pictures/*.png "$site/pictures/"
cp data/icons/hicolor/32x32/apps/ormiza.png "$site/pictures/icon-32.png"
# .js rather than .mjs: every web server, python3 -m http.server among them, sends .js as
# JavaScript, which a browser insists on for a module.
cp "$out/engine.mjs" "$site/engine.js"
cp "$out/engine.wasm" "$site/"
# The service worker keeps every file; a build with other contents is a new version.
files=$(cd "$site" && find . -type f | sort | sed 's|^\./||')
version=ormiza-$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '"./"'; for f in $files; do printf ', "%s"' "$f"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|[$list]|" web/sw.js >"$site/sw.js"
echo "web: the page is in $site ($(du -sb "$site" | cut -f1) bytes, cache $version)"
