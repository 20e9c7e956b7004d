#!/usr/bin/env bash
# treemap_probe6 in a real window under a virtual X server: the names under
# the pointer follow it, a left click re-centres the picture on the node
# under it and the title names it, and a key typed in the window ends the
# program with status 0.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

# Paris has two arcs of equal weight, to Lyon (the lower half of the disc)
# and Nice (the upper half); Lyon is cut between Paris and Nice; Nice has no
# arcs.
start_program treemap_probe6 'n3\nParis\nLyon\nNice\nnLyon\n2\nNice\n2\n\nParis\n1\nNice\n1\n\n\nnc1' \
  --scale 1
wait_for_line "OutTextXY 500 50 Paris"
wid=$(window_of "treemap_probe6 — from Paris")

# Pixel (324, 228) is cell (40, 28): right of the probe centre, in Lyon's
# half; one level down it points into the half of Lyon that Nice has.
xdotool mousemove --window "$wid" 324 228
wait_for_line "OutTextXY 500 70 Lyon"
wait_for_line "OutTextXY 500 90 Nice"
wait_for_line "OutTextXY 500 170 Nice"

xdotool click 1
wait_for_line "OutTextXY 500 50 Lyon"
# The title follows the new origin.
window_of "treemap_probe6 — from Lyon" >/dev/null
[ "$(grep -cx ClearViewPort "$work/log")" -eq 2 ] || fail "not one redraw"
# The redraw is around Lyon: its disc fills the picture in its own style.
grep -A3 -x ClearViewPort "$work/log" | tail -3 | tr '\n' '|' |
  grep -qxF 'SetFillStyle 3 3|SetColor 3|FillEllipse 225 225 225 225|' ||
  fail "the redraw is not around Lyon"

xdotool windowfocus --sync "$wid" key q
expect_clean_end
echo "probe window: ok"
