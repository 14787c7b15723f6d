#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds GoogleTest for Windows (x86-64, static) from Debian's googletest sources
# (/usr/src/googletest) with Debian's MinGW-w64, for the test suite's Windows build, and installs
# it into a cache outside the tree:
#   ${ORMIZA_CACHE:-~/.cache/ormiza}/googletest-<version>-mingw-<toolchain hash>
# A second run finds the cache and does nothing. Prints the install prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ORMIZA_CACHE:-$HOME/.cache/ormiza}
toolchain="$here/../cmake/toolchains/x86_64-w64-mingw32.cmake"

# shellcheck source=scripts/apt-missing.sh
source "$here/apt-missing.sh"
install_missing gtest-mingw googletest g++-mingw-w64-x86-64-posix cmake ninja-build

version=$(dpkg-query -W -f='${Version}' googletest)
key=$(sha256sum "$toolchain" | cut -c1-12)
prefix="$cache/googletest-${version//[^A-Za-z0-9.+-]/_}-mingw-$key"
if [ -f "$prefix/.complete" ]; then
    echo "gtest-mingw: using the cache"
    echo "$prefix"
    exit 0
fi
echo "gtest-mingw: building GoogleTest $version for x86_64-w64-mingw32"
work="$cache/work-gtest-mingw"
rm -rf "$work" "$prefix"
if ! { cmake -S /usr/src/googletest -B "$work" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF &&
    cmake --build "$work" && cmake --install "$work"; } >"$work.log" 2>&1; then
    tail -n 40 "$work.log"
    exit 1
fi
touch "$prefix/.complete"
rm -rf "$work" "$work.log"
echo "$prefix"
