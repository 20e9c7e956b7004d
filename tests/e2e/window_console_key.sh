#!/usr/bin/env bash
# A window on a wide, low desktop opens at the scale its height allows, 1,
# and a key typed at the console while the window is open ends the program
# as a key typed in the window does.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1920x600 "$@"

start_program treemap 'n1\nA\nn\nnc1'
wid=$(window_of "treemap — from A")
geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 640x480" || fail "window not at scale 1: $geometry"
# The picture is drawn: the program waits for its key.
wait_for_line "OutTextXY 222 335 A"
kill -0 "$pid" 2>/dev/null || fail "the program ended before a key"

printf 'q' >&3
expect_clean_end
echo "window console key: ok"
