#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Cross-builds GMP and GNU MPFR for Windows (x86-64, static) from Debian's own source packages
# with Debian's MinGW-w64, for the tests' independent reference, and installs both into a cache
# outside the tree:
#   ${ORMIZA_CACHE:-~/.cache/ormiza}/mpfr-<mpfr version>-gmp-<gmp version>-mingw
# A second run finds the cache and does nothing. Prints the install prefix on its last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${ORMIZA_CACHE:-$HOME/.cache/ormiza}
jobs=$(nproc)
host=x86_64-w64-mingw32

# shellcheck source=scripts/apt-missing.sh
source "$here/apt-missing.sh"
install_missing mpfr-mingw g++-mingw-w64-x86-64-posix dpkg-dev m4 autoconf automake libtool
"$here/deb-src.sh"

arch=$(dpkg --print-architecture)
# shellcheck source=scripts/gmp-mpfr-source.sh
source "$here/gmp-mpfr-source.sh"
gmp_mpfr_versions
prefix="$cache/mpfr-${mpfr_version//[^A-Za-z0-9.+-]/_}-gmp-${gmp_version//[^A-Za-z0-9.+-]/_}-mingw"
if [ -f "$prefix/.complete" ]; then
    echo "mpfr-mingw: using the cache"
    echo "$prefix"
    exit 0
fi
echo "mpfr-mingw: building GMP $gmp_version and MPFR $mpfr_version for $host ($arch host)"

work="$cache/work-mpfr-mingw"
rm -rf "$work" "$prefix"
mkdir -p "$work"
fetch_gmp_mpfr "$work"

(cd "$gmp_dir" && ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared \
    --enable-cxx=no CC=$host-gcc-posix >"$work/gmp-configure.log" 2>&1 &&
    make -j"$jobs" >"$work/gmp-build.log" 2>&1 && make install >/dev/null) ||
    { tail -n 40 "$work"/gmp-*.log; exit 1; }
(cd "$mpfr_dir" && ./configure --host=$host --prefix="$prefix" --enable-static --disable-shared \
    --with-gmp="$prefix" CC=$host-gcc-posix >"$work/mpfr-configure.log" 2>&1 &&
    make -j"$jobs" >"$work/mpfr-build.log" 2>&1 && make install >/dev/null) ||
    { tail -n 40 "$work"/mpfr-*.log; exit 1; }
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
