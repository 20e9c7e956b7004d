#!/usr/bin/env bash
# Explore mode's keys in a real window, started as a desktop launcher starts
# it, with standard input at its end (/dev/null): the window stays until q.
# Right selects the first block and the bar says what it is, Enter makes
# its node the origin; Down, Right, Left and Up move the selection among
# the blocks, and Enter again moves the origin.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

cp "$2/examples/city_roads.gra" "$work/"
mkfifo "$work/logpipe"
cat "$work/logpipe" >"$work/log" &
logger=$!
exec 4>"$work/logpipe"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$bin/treemap" --dir "$work" --graphics-log /dev/fd/4 --graph city_roads --origin Lyon \
  --scale 1 --explore --explore-log "$work/bar" </dev/null >"$work/out" 2>"$work/err" &
pid=$!
exec 4>&-
wid=$(window_of "treemap — city_roads from Lyon")
wait_for_line "OutTextXY 211 335 Lyon"

key() { xdotool windowfocus --sync "$wid" key "$@"; }

key Right
wait_for_last_bar "Lyon › Vienne   95 = 24.0 % of Lyon's 396"
key Return
window_of "treemap — city_roads from Vienne" >/dev/null
kill -0 "$pid" || fail "ended with its input"

# Over nothing, the bar names the new origin.
for _ in $(seq 100); do
  [[ "$(tail -1 "$work/bar")" == "Vienne: "* ]] && break
  sleep 0.1
done
overNothing=$(tail -1 "$work/bar")
[[ "$overNothing" == "Vienne: "* ]] || fail "the bar does not name Vienne: $overNothing"
key Right
first=$(bar_after "$overNothing")
[[ "$first" == "Vienne › "* ]] || fail "Right selected: $first"
key Down
child=$(bar_after "$first")
# A level down: the path of the first block and one more name.
[[ "$child" == "${first%%   *} › "* ]] || fail "Down from '$first' selected: $child"
key Up
wait_for_last_bar "$first"
key Right
second=$(bar_after "$first")
[[ "$second" == "Vienne › "* ]] || fail "Right selected: $second"
key Left
wait_for_last_bar "$first"
key Right
wait_for_last_bar "$second"
key Return
node=$(sed 's/^Vienne › \(.*\)   [0-9].*$/\1/' <<<"$second")
window_of "treemap — city_roads from $node" >/dev/null

key q
expect_clean_end
echo "explore keys: ok"
