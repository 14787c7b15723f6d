#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows programs, ormiza.exe (the window) and ormiza-calc.exe, in ./build-windows:
# cross-built on Debian with MinGW-w64 against a static Qt made from Debian's own source
# (scripts/build-qt-mingw.sh, cached outside the tree). Each program is one self-contained file
# that imports only Windows' own DLLs.
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(scripts/build-qt-mingw.sh | tail -n 1)
cmake -S . -B build-windows -G Ninja --toolchain cmake/toolchains/x86_64-w64-mingw32.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$qt" -DBUILD_TESTING=OFF \
    -DORMIZA_WERROR=ON "$@" >/dev/null
cmake --build build-windows -j"$(nproc)" --target ormiza ormiza-calc
ls -l build-windows/app/ormiza.exe build-windows/cli/ormiza-calc.exe
scripts/package-windows.sh build-windows
