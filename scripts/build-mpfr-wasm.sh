#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds GMP and GNU MPFR for WebAssembly (static, with Debian's emscripten) from Debian's own
# source packages, for the web edition's arithmetic (a browser has no x87 unit), and installs
# both into a cache outside the tree:
#   ${ORMIZA_CACHE:-~/.cache/ormiza}/mpfr-<mpfr version>-gmp-<gmp version>-wasm-<emcc version>
# A second run finds the cache and does nothing. Prints the install prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ORMIZA_CACHE:-$HOME/.cache/ormiza}
jobs=$(nproc)
# Debian's emcc runs its JavaScript optimizer on Debian's Node modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# shellcheck source=scripts/apt-missing.sh
source "$here/apt-missing.sh"
install_missing mpfr-wasm emscripten dpkg-dev m4 autoconf automake libtool
"$here/deb-src.sh"

# shellcheck source=scripts/gmp-mpfr-source.sh
source "$here/gmp-mpfr-source.sh"
gmp_mpfr_versions
emcc_version=$(emcc -dumpversion)
safe() { echo "${1//[^A-Za-z0-9.+-]/_}"; }
prefix="$cache/mpfr-$(safe "$mpfr_version")-gmp-$(safe "$gmp_version")-wasm-$(safe "$emcc_version")"
if [ -f "$prefix/.complete" ]; then
    echo "mpfr-wasm: using the cache"
    echo "$prefix"
    exit 0
fi
echo "mpfr-wasm: building GMP $gmp_version and MPFR $mpfr_version with emcc $emcc_version"

work="$cache/work-mpfr-wasm"
rm -rf "$work" "$prefix"
mkdir -p "$work"
fetch_gmp_mpfr "$work"

# WebAssembly is neither of GMP's known processors: plain C limbs (--host=none, no assembly).
common=(--host=none --build=x86_64-pc-linux-gnu --prefix="$prefix" --disable-shared
    --enable-static)
(cd "$gmp_dir" && emconfigure ./configure "${common[@]}" --disable-assembly --enable-cxx=no \
    ABI=standard >"$work/gmp-configure.log" 2>&1 &&
    emmake make -j"$jobs" >"$work/gmp-build.log" 2>&1 && emmake make install >/dev/null) ||
    { tail -n 40 "$work"/gmp-*.log; exit 1; }
(cd "$mpfr_dir" && emconfigure ./configure "${common[@]}" --with-gmp="$prefix" \
    >"$work/mpfr-configure.log" 2>&1 &&
    emmake make -j"$jobs" >"$work/mpfr-build.log" 2>&1 && emmake make install >/dev/null) ||
    { tail -n 40 "$work"/mpfr-*.log; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
