#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and tests the program the ways its users and distributions build it: every CMake build
# type with GCC and with clang, and the type None with Debian's default flags from
# dpkg-buildflags. Warnings stay warnings (ORMIZA_WERROR off), as in those builds; each build's
# warnings are counted. Run by hand; it takes a while (one build and test run per line).
#   scripts/build-matrix.sh [WORK_DIR]      (default: ./build-matrix)
set -uo pipefail
cd "$(dirname "$0")/.."
work=${1:-build-matrix}
jobs=$(nproc)
mkdir -p "$work"
printf '%-6s %-15s %-8s %-9s %s\n' compiler type build warnings tests
status=0
for compiler in gcc clang; do
    for type in Release RelWithDebInfo Debug MinSizeRel None; do
        dir=$work/$compiler-$type
        rm -rf "$dir"
        env=()
        if [ "$compiler" = clang ]; then
            env+=(CC=clang CXX=clang++)
        fi
        if [ "$type" = None ]; then
            # What debhelper passes: the distribution's optimisation, hardening and debug flags,
            # with the preprocessor's folded in, since CMake does not read CPPFLAGS.
            cppflags=$(dpkg-buildflags --get CPPFLAGS)
            env+=("CFLAGS=$(dpkg-buildflags --get CFLAGS) $cppflags"
                  "CXXFLAGS=$(dpkg-buildflags --get CXXFLAGS) $cppflags"
                  "LDFLAGS=$(dpkg-buildflags --get LDFLAGS)")
        fi
        built=no tested=not-run
        if env "${env[@]}" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" \
                >"$dir.log" 2>&1 &&
            cmake --build "$dir" -j"$jobs" >>"$dir.log" 2>&1; then
            built=yes
            if ctest --test-dir "$dir" -j"$jobs" >"$dir.test.log" 2>&1; then
                tested=$(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$dir.test.log" | sed 's/.* out of /passed, all /')
            else
                tested="FAILED: $(grep -Eo '[0-9]+ tests failed out of [0-9]+' "$dir.test.log")"
                status=1
            fi
        else
            status=1
        fi
        warnings=$(grep -c 'warning:' "$dir.log")
        printf '%-6s %-15s %-8s %-9s %s\n' "$compiler" "$type" "$built" "$warnings" "$tested"
    done
done
exit "$status"
