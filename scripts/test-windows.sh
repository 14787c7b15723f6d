#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows edition, built and tested from Debian: builds both programs and their packages
# (scripts/build-windows.sh), then the test suite for Windows, and runs it under Debian's wine on
# a virtual X server. What needs a Windows build of its own (Qt, GMP and MPFR, GoogleTest) is
# made by the scripts beside this one and cached outside the tree.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
cache=${ORMIZA_CACHE:-$HOME/.cache/ormiza}

# shellcheck source=scripts/apt-missing.sh
source scripts/apt-missing.sh
install_missing windows-tests wine wine64 xvfb xauth libz-mingw-w64-dev xdotool imagemagick

qt=$(scripts/build-qt-mingw.sh | tail -n 1)
mpfr=$(scripts/build-mpfr-mingw.sh | tail -n 1)
gtest=$(scripts/build-gtest-mingw.sh | tail -n 1)

# The tests' wine prefix, made once and kept with the other caches (tests/windows/wine-run.sh).
export WINEPREFIX=${WINEPREFIX:-$cache/wine-prefix}
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "test-windows: making the wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    tests/windows/wine-run.sh wineboot -i >/dev/null 2>&1
    wineserver -w
fi

scripts/build-windows.sh -DBUILD_TESTING=ON -DCMAKE_PREFIX_PATH="$qt;$mpfr;$gtest" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tests/windows/wine-run.sh"
echo "test-windows: building the tests"
cmake --build build-windows -j"$jobs"

echo "test-windows: running the tests under wine"
# One wine server for the whole run, rather than one started and stopped around each test. Its
# services start with it here: started by the first test, they would hold that test's output open
# and ctest would wait for them to end. One test at a time: wine keeps the user's locale in its
# registry, which each program sets from its LC_ALL as it starts, so a Russian test running beside
# a German one could find the German decimal separator.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash -c '
    wineserver -k 2>/dev/null || true
    wineserver -p
    tests/windows/wine-run.sh cmd /c exit </dev/null >/dev/null 2>&1
    status=0
    ctest --test-dir build-windows --output-on-failure --timeout 900 || status=$?
    tests/windows/check-packages.sh build-windows || status=$?
    wineserver -k
    exit $status'
