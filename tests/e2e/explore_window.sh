#!/usr/bin/env bash
# Explore mode in a real window: the bar names the block under the pointer,
# a click makes its node the origin and the title follows, Backspace goes
# back, s saves the files a headless run writes, o takes a typed origin,
# the right button goes back, Home to the first origin, and q ends it.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

cp "$2/examples/city_roads.gra" "$work/"
mkdir "$work/saves"
start_program treemap '' --graph city_roads --origin Lyon --scale 1 --explore \
  --explore-log "$work/bar" --save-dir "$work/saves"
wid=$(window_of "treemap — city_roads from Lyon")
wait_for_line "OutTextXY 211 335 Lyon"

# Waits up to 10 s for a line in the bar's log.
wait_for_bar() {
  for _ in $(seq 100); do
    grep -qxF -- "$1" "$work/bar" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the bar never read '$1'; it read: $(cat "$work/bar" 2>/dev/null)"
}

geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 640x516" || fail "no room for the bar: $geometry"

# The first block after the origin's square is the heaviest first-level
# one; its children keep to its left third, so its far corner is its own.
corner=$(grep -m2 '^FillPoly' "$work/log" | tail -1 | awk '{print $7, $8}')
right=${corner% *}
bottom=${corner#* }
xdotool mousemove --window "$wid" $((right - 2)) $((bottom - 2))
wait_for_bar "Lyon › Vienne   95 = 24.0 % of Lyon's 396"

xdotool click 1
window_of "treemap — city_roads from Vienne" >/dev/null
[ "$(grep -cx ClearViewPort "$work/log")" -eq 2 ] || fail "not one redraw"
# The new title is in a type that every X tool reads, as the first one was.
name=$(xprop -id "$wid" WM_NAME)
[ "$name" = 'WM_NAME(UTF8_STRING) = "treemap — city_roads from Vienne"' ] ||
  fail "WM_NAME after the click read as: $name"

xdotool windowfocus --sync "$wid" key BackSpace
window_of "treemap — city_roads from Lyon" >/dev/null
[ "$(grep -cx ClearViewPort "$work/log")" -eq 3 ] || fail "Backspace did not redraw"

xdotool windowfocus --sync "$wid" key s
wait_for_bar "saved $work/saves/treemap-city_roads-Lyon.png and .svg"
"$bin/treemap" --headless --dir "$work" --graph city_roads --origin Lyon \
  --png "$work/headless.png" --svg "$work/headless.svg" >/dev/null
cmp "$work/headless.png" "$work/saves/treemap-city_roads-Lyon.png" || fail "PNG differs"
cmp "$work/headless.svg" "$work/saves/treemap-city_roads-Lyon.svg" || fail "SVG differs"

# o types an origin in the bar, Tab completing it; the right button goes
# back, Home to the first origin.
xdotool windowfocus --sync "$wid" type o
wait_for_bar "origin: _   Tab completes, RETURN takes it, Esc gives up"
xdotool windowfocus --sync "$wid" type Gre
xdotool windowfocus --sync "$wid" key Tab Return
window_of "treemap — city_roads from Grenoble" >/dev/null
xdotool click 3
window_of "treemap — city_roads from Lyon" >/dev/null
xdotool windowfocus --sync "$wid" type oGre
xdotool windowfocus --sync "$wid" key Return
window_of "treemap — city_roads from Grenoble" >/dev/null
xdotool windowfocus --sync "$wid" key Home
window_of "treemap — city_roads from Lyon" >/dev/null

xdotool windowfocus --sync "$wid" key q
expect_clean_end
echo "explore window: ok"
