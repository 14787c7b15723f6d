#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages Ormiza needs to build, run and test, if any are missing.
# Safe to run again: it installs nothing when everything is there.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config dpkg-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
    # ormiza-calc's translation: lupdate/lrelease and their CMake functions
    qt6-l10n-tools qt6-tools-dev
    # run: the font that stands in for the window's face; Qt's own texts in Russian
    fonts-liberation2 qt6-translations-l10n
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev libgmp-dev zlib1g-dev
    xvfb xauth x11-apps x11-utils imagemagick
    desktop-file-utils appstream binutils-mingw-w64-x86-64
    clang libclang-rt-14-dev
    # the screen-reader test over the accessibility bus, and a dark desktop theme
    dbus at-spi2-core gir1.2-atspi-2.0 python3-gi qt6ct
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "deps: all ${#packages[@]} Debian packages are installed"
    exit 0
fi

echo "deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -q
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
