#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sourced by the deps scripts: install_missing LABEL PACKAGE... installs, through apt, those of
# the packages that are not installed yet, and nothing (not even an update) when all are.
install_missing() {
    local label=$1 p sudo=""
    shift
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "$label: all $# Debian packages are installed"
        return 0
    fi
    echo "$label: installing ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    # Another apt (an unattended upgrade, a second checkout's script) may hold the lock a while.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -q \
        --no-install-recommends "${missing[@]}"
}
