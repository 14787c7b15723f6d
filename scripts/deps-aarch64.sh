#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what the aarch64 build and its emulated test run need: Debian's cross compiler, the
# user-mode emulator, and the arm64 development libraries through multiarch. Only
# build-and-test.sh with ORMIZA_TEST_AARCH64=1 calls it, because it adds a foreign architecture
# to the system (and apt moves the amd64 libraries to the same versions as their arm64 twins).
# Safe to run again: it installs nothing when everything is there.
set -euo pipefail

packages=(
    g++-aarch64-linux-gnu qemu-user
    libmpfr-dev:arm64 libgmp-dev:arm64
    qt6-base-dev:arm64 libgl-dev:arm64 libxkbcommon-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64 zlib1g-dev:arm64
)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "deps-aarch64: adding the arm64 architecture"
    if [ "$(id -u)" -ne 0 ]; then
        sudo dpkg --add-architecture arm64
    else
        dpkg --add-architecture arm64
    fi
fi

# shellcheck source=scripts/apt-missing.sh
source "$(dirname "$0")/apt-missing.sh"
install_missing deps-aarch64 "${packages[@]}"
