#!/usr/bin/env bash
# treemap in a real window under a virtual X server: the window opens with
# the program's name and its origin, a key typed in it ends the program with status 0, and
# the picture and the call log are written as in a headless run.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1280x1024 "$@"

# A graph of one node A, not saved, origin 1.
start_program treemap 'n1\nA\nn\nnc1' --png "$work/picture.png"
wid=$(window_of "treemap — from A")
# The default scale is the largest that fits the 1280 x 1024 desktop.
geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 1280x960" || fail "window not at scale 2: $geometry"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended before a key"

xdotool windowfocus --sync "$wid" key q
expect_clean_end
[ "$(head -1 "$work/log")" = "InitGraph 0" ] || fail "graphics did not start"
grep -qx "No error" "$work/out" || fail "no start message"
[ -s "$work/picture.png" ] || fail "no picture"
echo "window key: ok"
