#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds double-conversion (shortest decimal texts of floating-point values) for WebAssembly with
# Debian's emscripten, from Debian's own source package, into a cache outside the tree:
#   ${ORMIZA_CACHE:-~/.cache/ormiza}/double-conversion-<version>-wasm-<emcc version>
# The web edition writes CSV numbers with it, since emscripten's libc++ has no to_chars for
# floating point. A second run finds the cache and does nothing. Prints the install prefix on its
# last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ORMIZA_CACHE:-$HOME/.cache/ormiza}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# shellcheck source=scripts/apt-missing.sh
source "$here/apt-missing.sh"
install_missing double-conversion-wasm emscripten dpkg-dev cmake
"$here/deb-src.sh"

version=$(apt-cache showsrc double-conversion | awk '/^Version:/ { print $2; exit }')
emcc_version=$(emcc -dumpversion)
safe() { echo "${1//[^A-Za-z0-9.+-]/_}"; }
prefix="$cache/double-conversion-$(safe "$version")-wasm-$(safe "$emcc_version")"
if [ -f "$prefix/.complete" ]; then
    echo "double-conversion-wasm: using the cache"
    echo "$prefix"
    exit 0
fi
echo "double-conversion-wasm: building double-conversion $version with emcc $emcc_version"
work="$cache/work-double-conversion-wasm"
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && apt-get source -q "double-conversion=$version" >fetch.log 2>&1) ||
    { tail -n 20 "$work/fetch.log"; exit 1; }
source_dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'double-conversion-*')
(emcmake cmake -S "$source_dir" -B "$work/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF \
    >"$work/configure.log" 2>&1 &&
    cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 &&
    cmake --install "$work/build" >/dev/null) ||
    { tail -n 40 "$work"/*.log; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
