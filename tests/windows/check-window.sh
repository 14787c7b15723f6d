#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real ormiza.exe under wine, on the X display the tests run on, used as a person uses it:
# the worked example typed in with the keyboard (X key events, which wine turns into Windows' own,
# which Qt's Windows platform hands to the window), field by field with Tab, and Calculate pressed
# with the space bar. Its 13 results are read off the screen: the window's result column must be,
# pixel for pixel, the committed picture of them (worked-example-results.png, looked at when it
# was made: 80.0, 12.4, 16, 0.70, 1.14, 1.19, 5.83, 0.79, 323, 48.80, 116.1, 0.80, 72.6). Then
# Alt+F4 must end it with exit code 0. The screenshot of the whole window is left in OUT_DIR.
#   check-window.sh ORMIZA.EXE OUT_DIR [--update]
set -uo pipefail
exe=$1 out=$2 update=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
reference=$here/worked-example-results.png
# The result column, in the window's own pixels (the form's layout does not move).
crop=110x225+470+260
mkdir -p "$out"

# In the "C" locale the window takes a decimal point.
# A process group of its own, so that a failed check can stop wine and the program with it.
LC_ALL=C.UTF-8 setsid "$here/wine-run.sh" "$exe" >"$out/ormiza.log" 2>&1 &
runner=$!
finish() { # finish STATUS MESSAGE: stops the program, says why, ends
    kill -- -"$runner" 2>/dev/null
    wait "$runner" 2>/dev/null
    echo "$2"
    exit "$1"
}
window=""
for _ in $(seq 1 120); do
    window=$(xdotool search --onlyvisible --name '^Ormiza$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.5
done
[ -n "$window" ] || finish 1 "check-window: ormiza.exe showed no window within 60 s (log: $out/ormiza.log)"
sleep 1
xdotool windowfocus --sync "$window"
# The first field has the focus with its text selected: typing replaces it, and Tab selects the
# next field's text.
for value in 1.2 0.015 2.2 45 9 0.35 100 60 0.8 125 70 0.0002; do
    xdotool type --delay 30 "$value"
    xdotool key --delay 30 Tab
done
xdotool key space
sleep 2
import -window "$window" "$out/window.png"
convert "$out/window.png" -crop "$crop" +repage "$out/results.png"
if [ "$update" = --update ]; then
    cp "$out/results.png" "$reference"
    echo "check-window: wrote $reference; look at it before committing it"
else
    difference=$(compare -metric AE "$reference" "$out/results.png" "$out/results-difference.png" 2>&1)
    [ "$difference" = 0 ] ||
        finish 1 "check-window: the results differ from $reference in $difference pixels: see $out"
fi
xdotool key alt+F4
for _ in $(seq 1 60); do
    kill -0 "$runner" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$runner" 2>/dev/null && finish 1 "check-window: Alt+F4 did not end ormiza.exe within 30 s"
wait "$runner"
status=$?
[ "$status" = 0 ] || { echo "check-window: Alt+F4 ended ormiza.exe with exit code $status"; exit 1; }
echo "check-window: ormiza.exe gave the 13 results of the worked example typed into it, and"
echo "check-window: ended with exit code 0 on Alt+F4; its screenshot: $out/window.png"
