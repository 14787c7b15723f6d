#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test three times, with warnings as errors:
# a normal build in ./build (benchmarks built too, so they keep compiling), an optimised Release
# build in ./build-release (some warnings only show under optimisation), and an AddressSanitizer +
# UndefinedBehaviorSanitizer build in ./build-asan. Then short fuzz runs, and the web edition: the
# core compiled to WebAssembly, checked on the golden vectors under Node, and the page in Chromium.
# With ORMIZA_TEST_AARCH64=1 it also cross-builds for aarch64 and runs every test there under
# emulation; with ORMIZA_TEST_WINDOWS=1 it cross-builds the Windows programs, their packages and
# the tests, and runs them under wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
jobs=$(nproc)

# Qt for Windows takes about 20 minutes to build on a fresh machine (then it is cached). Built at
# the lowest priority beside the Linux stages, it takes the time their single-threaded parts
# (the fuzz runs, the tests that wait on a window) leave idle; the Windows stage waits for it.
qt_windows_job=""
if [ "${ORMIZA_TEST_WINDOWS:-0}" = 1 ]; then
    echo "test: building Qt for Windows in the background (build-qt-mingw.log)"
    scripts/build-qt-mingw.sh --prepare
    setsid nice -n 19 scripts/build-qt-mingw.sh >build-qt-mingw.log 2>&1 &
    qt_windows_job=$!
    # If a stage fails, the build stops with it (and goes on where it stopped next time).
    trap 'kill -- -"$qt_windows_job" 2>/dev/null || true' EXIT
fi

echo "test: normal build in ./build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORMIZA_WERROR=ON \
    -DORMIZA_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "test: Release build in ./build-release"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DORMIZA_WERROR=ON >/dev/null
cmake --build build-release -j"$jobs"
ctest --test-dir build-release --output-on-failure -j"$jobs"

echo "test: sanitizer build in ./build-asan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORMIZA_WERROR=ON -DORMIZA_SANITIZE=ON \
    >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "test: short fuzz runs (clang, libFuzzer, sanitizers) in ./build-fuzz"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORMIZA_WERROR=ON -DORMIZA_SANITIZE=ON -DORMIZA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
fuzz_seconds=${ORMIZA_FUZZ_SECONDS:-60}
fuzz() { # fuzz NAME LOCALE: one run on a scratch copy of the committed seed corpus
    local name=$1 locale=$2 work status=0
    work=$(mktemp -d)
    cp -r "fuzz/corpus/${name%_fuzz}/." "$work/"
    echo "fuzz: $name in $locale for ${fuzz_seconds}s"
    LC_ALL=$locale QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        "build-fuzz/fuzz/$name" -max_total_time="$fuzz_seconds" -max_len=4096 \
        -print_final_stats=1 "$work" >"$work.log" 2>&1 || status=$?
    grep -E '^(stat::number_of_executed_units|Done )' "$work.log" || true
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$work.log"
    fi
    rm -rf "$work" "$work.log"
    return "$status"
}
fuzz str_to_float_fuzz C
fuzz str_to_float_fuzz ru_RU.UTF-8
fuzz cli_reader_fuzz C
fuzz calculate_fuzz C
echo "fuzz: no findings"

echo "test: the web edition in ./build-web, under Node and in headless Chromium"
scripts/test-web.sh

# Only when asked: it adds Debian's arm64 architecture to the system (scripts/deps-aarch64.sh).
if [ "${ORMIZA_TEST_AARCH64:-0}" = 1 ]; then
    echo "test: aarch64 build in ./build-aarch64, run under qemu-aarch64"
    scripts/deps-aarch64.sh
    cmake -S . -B build-aarch64 -G Ninja --toolchain cmake/toolchains/aarch64-linux-gnu.cmake \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORMIZA_WERROR=ON >/dev/null
    cmake --build build-aarch64 -j"$jobs"
    ctest --test-dir build-aarch64 --output-on-failure -j"$jobs" --timeout 1200
fi

# Only when asked: a fresh machine first builds Qt for Windows (about 20 minutes, then cached).
if [ -n "$qt_windows_job" ]; then
    if ! wait "$qt_windows_job"; then
        tail -n 60 build-qt-mingw.log
        exit 1
    fi
    echo "test: Windows build in ./build-windows, run under wine"
    scripts/test-windows.sh
fi
