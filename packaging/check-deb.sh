#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages (debian/, with dpkg-buildpackage) in ./build-deb and proves them
# sound: lintian reports nothing worse than information, each holds only its program, manual
# page and desktop or shell integration, and in a clean Debian 12 system they install with what
# the mirror provides, start, calculate, and leave nothing behind when purged.
#
# Run by hand before a release, from anywhere in the checkout. It needs root for debootstrap and
# chroot (it uses sudo when not run as root) and a Debian mirror. The clean system is made once
# and kept in $ORMIZA_DEBOOTSTRAP_CACHE (default /var/cache/ormiza-debootstrap); every run works
# on a fresh copy of it, so no run sees what an earlier one installed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$PWD/build-deb
cache=${ORMIZA_DEBOOTSTRAP_CACHE:-/var/cache/ormiza-debootstrap}
jobs=${ORMIZA_JOBS:-$(nproc)}

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

failures=0
fail() {
    echo "check-deb: FAIL: $*" >&2
    failures=$((failures + 1))
}
die() {
    echo "check-deb: $*" >&2
    exit 1
}

# --- The package --------------------------------------------------------------------------------

scripts/deps.sh
command -v dpkg-buildpackage >/dev/null && command -v lintian >/dev/null && dpkg -s debhelper >/dev/null 2>&1 || {
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends \
        dpkg-dev debhelper lintian locales fakeroot
}
# Built from a clean clone of the committed tree, as a distribution would build it: nothing
# uncommitted and no earlier build directory can leak into the package.
rm -rf "$build"
mkdir -p "$build"
git clone -q "$PWD" "$build/ormiza"
(cd "$build/ormiza" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc -b) \
    >"$build/dpkg-buildpackage.log" 2>&1 || {
    tail -n 80 "$build/dpkg-buildpackage.log"
    die "dpkg-buildpackage failed (log: $build/dpkg-buildpackage.log)"
}
grep -E '^[0-9]+% tests passed' "$build/dpkg-buildpackage.log" || true
package_file() { # package_file NAME: the one NAME_*.deb dpkg-buildpackage made
    local found=("$build/$1"_*.deb)
    if [ ! -f "${found[0]}" ] || [ ${#found[@]} -ne 1 ]; then
        die "dpkg-buildpackage did not make exactly one $1_*.deb"
    fi
    echo "${found[0]}"
}
deb=$(package_file ormiza)
calc_deb=$(package_file ormiza-calc)
changes=("$build"/ormiza_*.changes)

# Debian's own policy checks: no error and no warning may be reported.
echo "lintian:"
lintian_out=$(lintian --info --display-level '>=pedantic' "${changes[0]}" 2>&1 | grep -v 'running with root privileges' || true)
printf '%s\n' "${lintian_out:-  (nothing to report)}"
if grep -Eq '^[EW]: ' <<<"$lintian_out"; then
    fail "lintian reports errors or warnings"
fi

# check_package DEB ALLOWED DEPENDS...: prints the package's control data and contents, and fails
# on a file that ALLOWED (a regular expression) does not admit, on a directory with no file in it,
# or on a missing dependency. Only what the package is for belongs in it: no test programs,
# static libraries, headers or CMake files that an install rule elsewhere in the tree might add.
check_package() {
    local deb=$1 allowed=$2 depends e f holds_file
    shift 2
    echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
    dpkg-deb -I "$deb"
    dpkg-deb -c "$deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in "$@"; do
        grep -Eq "(^|, )$p( |,|$)" <<<"$depends" || fail "$(basename "$deb"): Depends does not name $p: $depends"
    done
    local entries files=()
    mapfile -t entries < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
    for e in "${entries[@]}"; do
        if [[ $e != */ ]]; then
            files+=("$e")
            [[ $e =~ $allowed ]] || fail "$(basename "$deb") holds $e"
        fi
    done
    for e in "${entries[@]}"; do
        if [[ $e == */ && $e != ./ ]]; then
            holds_file=no
            for f in "${files[@]}"; do
                if [[ $f == "$e"* ]]; then
                    holds_file=yes
                    break
                fi
            done
            [ "$holds_file" = yes ] || fail "$(basename "$deb") holds the directory $e with no file in it"
        fi
    done
}

# The Qt libraries come from dpkg-shlibdeps; the window's platform plugins, font and Qt's Russian
# texts are loaded at run time, so the package has to name them itself. The command-line program
# needs QtCore only.
check_package "$deb" \
    '^\./usr/(bin/ormiza|share/man/man1/ormiza\.1\.gz|share/doc/ormiza/(copyright|changelog\.gz)|share/applications/[^/]+\.desktop|share/metainfo/[^/]+\.metainfo\.xml|share/icons/hicolor/[^/]+/apps/ormiza\.(png|svg))$' \
    libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation2 qt6-translations-l10n
check_package "$calc_deb" \
    '^\./usr/(bin/ormiza-calc|share/man/man1/ormiza-calc\.1\.gz|share/doc/ormiza-calc/(copyright|changelog\.gz)|share/bash-completion/completions/ormiza-calc)$' \
    libqt6core6
if dpkg-deb -f "$calc_deb" Depends | grep -Eq 'libqt6(gui|widgets)6'; then
    fail "ormiza-calc depends on the GUI libraries: $(dpkg-deb -f "$calc_deb" Depends)"
fi
deb_size=$(stat -c %s "$deb")
calc_deb_size=$(stat -c %s "$calc_deb")

# --- A clean Debian 12 system -------------------------------------------------------------------

# The Debian sources this machine's apt uses, as "URI SUITE" lines: bookworm itself first, then
# its updates and security suites. Set ORMIZA_DEBIAN_MIRROR to use another mirror for all of them.
debian_sources() {
    if [ -n "${ORMIZA_DEBIAN_MIRROR:-}" ]; then
        echo "$ORMIZA_DEBIAN_MIRROR bookworm"
        return
    fi
    apt-cache policy | awk '
        $2 ~ /^[a-z+]+:\/\// { uri = $2; split($3, where, "/"); suite = where[1]; comp = where[2]; next }
        $1 == "release" && uri != "" {
            if (comp == "main" && $0 ~ /[ ,]o=Debian(,|$)/ && $0 ~ /[ ,]n=bookworm(-[a-z]+)?(,|$)/)
                print uri, suite
            uri = ""
        }' | sort -u -k2,2
}
mapfile -t sources < <(debian_sources)
mirror=""
for s in "${sources[@]}"; do
    if [ "${s#* }" = bookworm ]; then
        mirror=${s%% *}
    fi
done
[ -n "$mirror" ] || die "no Debian bookworm mirror in this machine's apt sources (run apt-get update, or set ORMIZA_DEBIAN_MIRROR)"

unmount_under() { # everything mounted at or below $1, deepest first
    local m
    for m in $(awk -v d="$1" '$2 == d || index($2, d "/") == 1 { print $2 }' /proc/mounts | sort -r); do
        $sudo umount "$m" || $sudo umount -l "$m"
    done
}

if [ ! -d "$cache/bookworm" ]; then
    if ! command -v debootstrap >/dev/null; then
        $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q debootstrap
    fi
    # Made beside the cache and renamed when complete, so an interrupted run is not mistaken for
    # a usable system by the next one.
    $sudo mkdir -p "$cache"
    unmount_under "$cache/bookworm.partial"
    $sudo rm -rf --one-file-system "$cache/bookworm.partial"
    echo "check-deb: making a minimal Debian 12 system in $cache from $mirror"
    $sudo debootstrap --variant=minbase bookworm "$cache/bookworm.partial" "$mirror"
    $sudo mv "$cache/bookworm.partial" "$cache/bookworm"
fi

scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/ormiza-check.XXXXXX")
root=$scratch/root
cleanup() {
    unmount_under "$root"
    $sudo rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

$sudo cp -a "$cache/bookworm" "$root"
$sudo rm -f "$root/etc/resolv.conf"
$sudo cp -L /etc/resolv.conf "$root/etc/resolv.conf"
for s in "${sources[@]}"; do
    echo "deb ${s%% *} ${s#* } main"
done | $sudo tee "$root/etc/apt/sources.list" >/dev/null
# Nothing the dependencies bring may start a service on the machine running the check.
printf '#!/bin/sh\nexit 101\n' | $sudo tee "$root/usr/sbin/policy-rc.d" >/dev/null
$sudo chmod 755 "$root/usr/sbin/policy-rc.d"
$sudo cp "$deb" "$calc_deb" "$root/tmp/"
$sudo mount -t proc proc "$root/proc"

in_root() {
    $sudo chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# --- Install, start, purge ----------------------------------------------------------------------

install_result="FAILED"
start_result="not run"
calc_result="not run"
remove_result="not run"
installed_size="?"
pulled_in="?"
fetched="?"

in_root apt-get update -q >"$scratch/update.log" 2>&1 || {
    cat "$scratch/update.log"
    die "apt-get update failed in the clean system"
}
in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/before"
# Without recommends, so that a missing Depends cannot be hidden by a recommended package.
if in_root sh -c 'cd /tmp && apt-get install -y --no-install-recommends ./ormiza_*.deb ./ormiza-calc_*.deb' \
    >"$scratch/install.log" 2>&1; then
    install_result="OK"
else
    cat "$scratch/install.log"
    fail "apt-get install of the package"
fi
in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/after"
pulled_in=$(comm -13 "$scratch/before" "$scratch/after" | grep -cvxE 'ormiza|ormiza-calc' || true)
fetched=$(sed -n 's/^Need to get \([0-9.,]* [kMG]*B\).*/\1/p' "$scratch/install.log")
fetched=${fetched:-nothing}
grep -E '^(Need to get|After this operation)' "$scratch/install.log" || true

if [ "$install_result" = OK ]; then
    installed_size="$(in_root dpkg-query -W -f '${Installed-Size}' ormiza) KiB + $(in_root dpkg-query -W -f '${Installed-Size}' ormiza-calc) KiB"

    in_root sh -c 'command -v ormiza' || fail "ormiza is not on PATH"
    for f in /usr/share/applications/org.ormiza.Ormiza.desktop \
        /usr/share/metainfo/org.ormiza.Ormiza.metainfo.xml \
        /usr/share/icons/hicolor/32x32/apps/ormiza.png; do
        [ -s "$root$f" ] || fail "$f is not installed"
    done
    larger_icon=no
    for icon in "$root"/usr/share/icons/hicolor/*x*/apps/ormiza.png; do
        size=${icon%/apps/*}
        size=${size##*/}
        if [ -s "$icon" ] && [ "${size%%x*}" -gt 32 ]; then
            larger_icon=yes
        fi
    done
    [ "$larger_icon" = yes ] || fail "no hicolor icon larger than 32x32 is installed"

    # The window stays open until it is closed, so a program that is still running when the
    # timeout ends it (status 124) has come up with every library and plugin it needs.
    status=0
    in_root sh -c 'QT_QPA_PLATFORM=offscreen timeout -k 5 5 ormiza' >"$scratch/run.log" 2>&1 || status=$?
    sed 's/^/ormiza: /' "$scratch/run.log"
    if [ "$status" -eq 124 ]; then
        start_result="OK (running after 5 s)"
    else
        start_result="FAILED (exit status $status)"
        fail "ormiza ended with status $status instead of running until the timeout"
    fi

    # The command-line program calculates the worked example without a display.
    if in_root ormiza-calc Uo1max=1.2 Uo1mOut=0.015 UceMin=2.2 TambMax=45 Uo=9 Io=0.35 Fp=100 \
        H21e=60 H11b=0.8 TjOverMax=125 RthJa=70 H22e=0.0002 >"$scratch/calc.log" 2>&1 &&
        grep -q '322.9231' "$scratch/calc.log"; then
        calc_result="OK (worked example calculated)"
    else
        cat "$scratch/calc.log"
        calc_result="FAILED"
        fail "ormiza-calc did not calculate the worked example"
    fi

    in_root dpkg -L ormiza ormiza-calc >"$scratch/files"
    if in_root apt-get remove --purge -y ormiza ormiza-calc >"$scratch/remove.log" 2>&1; then
        remove_result="OK"
    else
        cat "$scratch/remove.log"
        remove_result="FAILED"
        fail "apt-get remove --purge ormiza ormiza-calc"
    fi
    for p in ormiza ormiza-calc; do
        state=$(in_root dpkg-query -W -f '${db:Status-Abbrev}' "$p" 2>/dev/null || true)
        if [ -n "$state" ] && [ "${state:1:1}" != n ]; then
            remove_result="FAILED"
            fail "dpkg still knows $p after the purge: $state"
        fi
    done
    # A directory may stay when another package owns it or something else lives in it.
    while IFS= read -r path; do
        p=$root$path
        if [ -L "$p" ] || [ -f "$p" ]; then
            remove_result="FAILED"
            fail "$path is left after the purge"
        elif [ -d "$p" ] && [ -z "$(ls -A "$p")" ] && ! in_root dpkg-query -S "$path" >/dev/null 2>&1; then
            remove_result="FAILED"
            fail "the empty directory $path is left after the purge"
        fi
    done <"$scratch/files"
fi

echo
echo "summary"
echo "  packages:       $(basename "$deb"), $deb_size bytes; $(basename "$calc_deb"), $calc_deb_size bytes"
echo "  installed size: $installed_size"
echo "  pulled in:      $pulled_in packages besides ormiza and ormiza-calc, $fetched downloaded"
echo "  install:        $install_result"
echo "  start:          $start_result"
echo "  ormiza-calc:    $calc_result"
echo "  remove --purge: $remove_result"
if [ "$failures" -ne 0 ]; then
    echo "check-deb: $failures check(s) failed" >&2
    exit 1
fi
echo "check-deb: all checks passed"
