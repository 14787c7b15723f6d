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

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive

updated=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "deps-aarch64: adding the arm64 architecture"
    $sudo dpkg --add-architecture arm64
    $sudo apt-get update -q
    updated=1
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "deps-aarch64: all ${#packages[@]} packages are installed"
    exit 0
fi

echo "deps-aarch64: installing ${missing[*]}"
if [ "$updated" -eq 0 ]; then
    $sudo apt-get update -q
fi
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
