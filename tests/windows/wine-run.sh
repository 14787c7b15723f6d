#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Debian's wine for the test suite (CMake's cross-compiling
# emulator): wine-run.sh PROGRAM.exe ARGS...
#
# Wine's debugger is switched off: with it, a crashing program starts winedbg and wine returns 0,
# so a crash would count as a pass. The prefix is kept in the cache and made once, before the
# tests (scripts/test-windows.sh), so that parallel tests do not each start making it.
# The program writes its lines in Windows' text mode; CMake reads the test lists line by line,
# so the carriage returns are taken off standard output here. Standard error is left as it is.
set -uo pipefail
export WINEPREFIX=${WINEPREFIX:-${ORMIZA_CACHE:-$HOME/.cache/ormiza}/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
wine "$@" | tr -d '\r'
exit "${PIPESTATUS[0]}"
