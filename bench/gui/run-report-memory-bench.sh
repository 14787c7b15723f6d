#!/bin/sh
# SPDX-License-Identifier: MIT
# Heap growth per error report shown in a real message box on the X11 platform, the program
# beside a bare Qt Widgets program, under a virtual X server.
#   bench/gui/run-report-memory-bench.sh [BUILD_DIR] [REPORTS]     (defaults: build, 3000)
# Build first: cmake --build BUILD_DIR --target ormiza_report_memory bare_report_memory
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
reports=${2:-3000}
display=:$(( 120 + $$ % 100 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display QT_QPA_PLATFORM=xcb
"$build/bench/gui/bare_report_memory" "$reports" 2>/dev/null
"$build/bench/gui/ormiza_report_memory" "$reports" 2>/dev/null
