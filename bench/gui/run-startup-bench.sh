#!/bin/sh
# SPDX-License-Identifier: MIT
# Measures the program's start-up against a window with one label of text and an empty one, under
# a virtual X server.
#   bench/gui/run-startup-bench.sh [BUILD_DIR] [ROUNDS]     (defaults: build, 40)
# Build first: cmake --build BUILD_DIR --target ormiza_first_paint text_first_paint bare_first_paint
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
rounds=${2:-40}
# xvfb-run picks a free display and waits until the server is up.
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    python3 "$here/startup_bench.py" "$build" "$rounds"
