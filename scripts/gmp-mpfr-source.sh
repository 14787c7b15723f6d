#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced by the scripts that build GMP and MPFR for another target (build-mpfr-mingw.sh,
# build-mpfr-wasm.sh) from Debian's own source packages:
#   gmp_mpfr_versions       sets gmp_version and mpfr_version, the newest Debian has
#   fetch_gmp_mpfr WORK     unpacks both into the empty folder WORK, enters it, sets gmp_dir and
#                           mpfr_dir, and readies GMP's build files (log in WORK)
gmp_mpfr_versions() {
    gmp_version=$(apt-cache showsrc gmp | sed -n 's/^Version: //p' | sort -V | tail -1)
    mpfr_version=$(apt-cache showsrc mpfr4 | sed -n 's/^Version: //p' | sort -V | tail -1)
}

fetch_gmp_mpfr() {
    local work=$1
    cd "$work" || return 1
    apt-get source -q "gmp=$gmp_version" "mpfr4=$mpfr_version" >"$work/source.log" 2>&1 ||
        { tail -n 20 "$work/source.log"; return 1; }
    # shellcheck disable=SC2034 # for the caller
    gmp_dir=$(find . -maxdepth 1 -type d -name 'gmp-*' | head -1)
    # shellcheck disable=SC2034 # for the caller
    mpfr_dir=$(find . -maxdepth 1 -type d -name 'mpfr4-*' | head -1)
    # Debian's GMP source drops doc/ and patches Makefile.am: the build files are made anew.
    (cd "$gmp_dir" && mkdir -p doc && touch doc/Makefile.am &&
        sed -i '/^SUBDIRS/s/ doc//' Makefile.am &&
        autoreconf -fi >"$work/gmp-autoreconf.log" 2>&1) ||
        { tail -n 40 "$work/gmp-autoreconf.log"; return 1; }
}
