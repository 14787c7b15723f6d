#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Ormiza needs to build, run and test, if any are missing: every
# build dependency in debian/control, the test-only ones too (build-and-test.sh runs the tests),
# and the few below that a package build does not need.
# Safe to run again: it installs nothing when everything is there.
set -euo pipefail
here=$(dirname "$0")

# What build-and-test.sh and the tree's by-hand steps need besides the package's build
# dependencies. Whatever a package build needs goes in debian/control, and only there.
extras=(
    g++                # the compiler: build-essential, which Build-Depends may not name
    dpkg-dev           # dpkg-buildflags for scripts/build-matrix.sh; build-essential as well
    libbenchmark-dev   # the benchmarks, which build-and-test.sh builds (ORMIZA_BENCH=ON)
    clang              # the fuzz runs: the libFuzzer targets build only with clang
    libclang-rt-14-dev # clang's libFuzzer and sanitizer runtimes; clang does not pull them in
    imagemagick        # convert, to look at a redrawn picture enlarged before committing it
)

# build_depends CONTROL: the packages the source paragraph's Build-Depends names, one a line:
# the first of each set of alternatives, without its version, architectures ([amd64], :any) or
# build profiles (<!nocheck>).
# Plain awk, because this runs on a machine that may not have dpkg-dev yet.
build_depends() {
    awk '
        /^#/ { next }
        /^[ \t]*$/ { if (field != "") exit; next }
        /^[^ \t]/ {
            field = tolower($0)
            sub(/:.*/, "", field)
            if (field == "build-depends") {
                value = $0
                sub(/^[^:]*:/, "", value)
                list = list "," value
            }
            next
        }
        field == "build-depends" { list = list " " $0 }
        END {
            n = split(list, entries, ",")
            for (i = 1; i <= n; i++) {
                e = entries[i]
                sub(/\|.*/, "", e)
                gsub(/\([^)]*\)|\[[^]]*\]|<[^>]*>|[ \t]/, "", e)
                sub(/:.*/, "", e)
                if (e != "")
                    print e
            }
        }' "$1"
}

packages=()
while IFS= read -r p; do
    case $p in
    # A virtual package (debhelper): only dpkg-buildpackage needs it, and packaging/check-deb.sh,
    # which runs that, installs debhelper itself.
    debhelper-compat) ;;
    *) packages+=("$p") ;;
    esac
done < <(build_depends "$here/../debian/control")
if [ ${#packages[@]} -eq 0 ]; then
    echo "deps: no Build-Depends found in $here/../debian/control" >&2
    exit 1
fi

# An extra that debian/control names as well would make two lists again.
for e in "${extras[@]}"; do
    for p in "${packages[@]}"; do
        if [ "$e" = "$p" ]; then
            echo "deps: $e is in debian/control's Build-Depends; remove it from scripts/deps.sh" >&2
            exit 1
        fi
    done
done

# shellcheck source=scripts/apt-missing.sh
source "$here/apt-missing.sh"
install_missing deps "${packages[@]}" "${extras[@]}"
