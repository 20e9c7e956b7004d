#!/usr/bin/env bash
# A batch run in a window: --graph and --origin open the picture straight
# away in a window titled with the graph and the origin, and a key ends it.
# A --scale larger than the desktop is lowered to the largest that fits.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1600x1200 "$@"

cp "$2/examples/city_roads.gra" "$work/"
start_program treemap '' --graph city_roads --origin 5 --scale 3
wid=$(window_of "treemap — city_roads from Saint-Etienne")
wait_for_line "OutTextXY 180 335 Saint-Etienne"
geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 1280x960" || fail "window not lowered to scale 2: $geometry"
grep -qxF "treemap: --scale 3 does not fit the desktop; the window opens at scale 2" "$work/err" ||
  fail "no line about the scale"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended before a key"

xdotool windowfocus --sync "$wid" key q
expect_clean_end
[ "$(cat "$work/out")" = "No error" ] || fail "more than the start message on stdout"
echo "window batch: ok"
