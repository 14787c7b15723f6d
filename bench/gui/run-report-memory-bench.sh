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
# xvfb-run picks a free display and waits until the server is up.
for program in bare_report_memory ormiza_report_memory; do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        "$build/bench/gui/$program" "$reports" 2>/dev/null
done
