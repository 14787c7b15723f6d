#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web edition (scripts/build-web.sh) and tests it: the golden vectors and number texts
# through its engine under Node, then the page in Debian's Chromium, headless, over WebDriver
# (web/tests/browser_test.py), which leaves its screenshots in build-web/screenshots and checks
# the page's sweeps and standard parts against ormiza-calc's (build/cli/ormiza-calc, built here if
# ./build lacks it).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/apt-missing.sh
source scripts/apt-missing.sh
install_missing web-tests chromium chromium-driver python3-selenium
# The accessibility checker the browser tests load into the page, at the version the lock names.
npm ci --prefix web/tests --no-audit --no-fund --loglevel=error

scripts/build-web.sh
# emscripten 3.1.6's output runs on this Node only without its experimental fetch.
node --no-experimental-fetch web/tests/golden.mjs build-web/engine.mjs \
    tests/golden/filter_vectors.txt.gz tests/golden/number_texts.txt
# Debian's python3, which has Debian's selenium, whatever python3 comes first on the PATH.
if [ ! -x build/cli/ormiza-calc ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --target ormiza-calc
fi
/usr/bin/python3 web/tests/browser_test.py build-web/site \
    web/tests/node_modules/axe-core/axe.min.js build-web/screenshots build/cli/ormiza-calc
