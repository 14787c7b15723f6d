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
# Qt wants a runtime directory of the user's own; a root shell often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    export XDG_RUNTIME_DIR
fi
# xvfb-run picks a free display and waits until the server is up.
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
    python3 "$here/startup_bench.py" "$build" "$rounds"
