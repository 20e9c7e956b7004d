#!/usr/bin/env bash
# Explore mode's arrows in a probe program, the relief and the heat map:
# Right, Left, Down and Up move a selection among the discs, panels or
# cells, the bar says what is selected, and RETURN makes its node the
# origin, which the window's title follows.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

cp "$2/examples/city_roads.gra" "$work/"

key() { xdotool windowfocus --sync "$wid" key "$@"; }

# explore PROGRAM: starts PROGRAM on city_roads from Lyon in explore mode,
# with the first bar shown, waiting for it as long as for the window.
explore() {
  rm -f "$work/in" "$work/logpipe" "$work/bar" "$work/log"
  start_program "$1" '' --graph city_roads --origin Lyon --scale 1 --explore \
    --explore-log "$work/bar"
  wid=$(window_of "$1 — city_roads from Lyon")
  for _ in $(seq 200); do
    [ -s "$work/bar" ] && return 0
    sleep 0.1
  done
  fail "no bar"
}
finish() {
  key q
  expect_clean_end
  exec 3>&-
}

# The probe: Lyon's discs, the first of them Vienne's, and a level down
# the discs inside it.
explore treemap_probe3
key Right
wait_for_last_bar "Lyon › Vienne 95   31.3 % of the disc"
key Right
second=$(bar_after "Lyon › Vienne 95   31.3 % of the disc")
[[ "$second" == "Lyon › "*" of the disc" && "$second" != *" › "*" › "* ]] ||
  fail "Right selected: $second"
key Left
wait_for_last_bar "Lyon › Vienne 95   31.3 % of the disc"
key Down
inside=$(bar_after "Lyon › Vienne 95   31.3 % of the disc")
[[ "$inside" == "Lyon › Vienne 95 › "*" of Vienne's sector, "*" of the disc" ]] ||
  fail "Down selected: $inside"
key Up
wait_for_last_bar "Lyon › Vienne 95   31.3 % of the disc"
key Return
window_of "treemap_probe3 — city_roads from Vienne" >/dev/null
finish

# The relief: panel by panel, and RETURN on Vienne's.
explore treemap_relief
key Right
wait_for_last_bar "panel 1: Lyon (node 1), 490 cells, peak 94.0789"
key Return
wait_for_last_bar "already the origin"
key Right
wait_for_last_bar "panel 2: Vienne (node 2), 51 cells, peak 95.3537"
key Return
window_of "treemap_relief — city_roads from Vienne" >/dev/null
finish

# The heat map: the first cell where a block begins, and its node.
explore treemap_heat
shown=$(tail -1 "$work/bar")
key Right
first=$(bar_after "$shown")
# The node a cell's text names as the one its map keeps: the only block
# that begins there, or the one counted of several.
counted() {
  [[ "$1" =~ ^cell\ [0-9]+,\ [0-9]+:\ .*\ \ \ (.*)\'s\ block\ begins\ here$ ]] ||
    [[ "$1" =~ ^cell\ [0-9]+,\ [0-9]+:\ .*\ blocks\ begin\ here:\ (.*)\ \(counted\) ]] || return 1
  node="${BASH_REMATCH[1]}"
}
counted "$first" || fail "Right selected: $first"
[ "$node" = Lyon ] && key Right && first=$(bar_after "$first") && counted "$first"
key Return
window_of "treemap_heat — city_roads from $node" >/dev/null
finish
echo "explore select: ok"
