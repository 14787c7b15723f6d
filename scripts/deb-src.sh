#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes Debian's source packages available to apt-get source: adds a deb-src entry of our own
# beside the system's sources, once. The cross builds of third-party libraries use it.
set -euo pipefail
if apt-get indextargets --format '$(TARGET_OF)' 2>/dev/null | grep -qx deb-src; then
    exit 0
fi
echo "deb-src: adding a deb-src entry for Debian's source packages"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo tee /etc/apt/sources.list.d/ormiza-deb-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
