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

# shellcheck source=scripts/apt-missing.sh
source "$(dirname "$0")/apt-missing.sh"
install_missing deps "${packages[@]}"
