#!/usr/bin/env bash
# Explore mode finds a node: / and a name outline every block of it, and the
# bar says how many and their summed share; Esc clears it, and a second Esc
# ends the program. With --legend, the pointer on a legend row outlines
# that node's blocks and the bar says the same as --hover there.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

cp "$2/examples/city_roads.gra" "$work/"
start_program treemap '' --graph city_roads --origin Lyon --scale 1 --explore --legend \
  --explore-log "$work/bar"
wid=$(window_of "treemap — city_roads from Lyon")
wait_for_line "OutTextXY 211 335 Lyon"

key() { xdotool windowfocus --sync "$wid" "$@"; }

row=$("$bin/treemap" --headless --dir "$work" --graph city_roads --origin Lyon --legend \
  --hover 520,30 | tail -1)
[[ "$row" == *" blocks = "*" % of Lyon's 396" ]] || fail "--hover on the legend row said: $row"
xdotool mousemove --window "$wid" 520 30
wait_for_last_bar "$row"

key type /Gre
wait_for_last_bar "find: Gre_   Tab completes, RETURN finds it, Esc gives up"
key key Tab Return
for _ in $(seq 100); do
  [[ "$(tail -1 "$work/bar")" == "Grenoble: "* ]] && break
  sleep 0.1
done
found=$(tail -1 "$work/bar")
[[ "$found" =~ ^Grenoble:\ [0-9]+\ blocks\ =\ [0-9.]+\ %\ of\ Lyon\'s\ 396$ ]] ||
  fail "/Grenoble found: $found"
key key Escape
wait_for_last_bar "$row"
key key Escape
expect_clean_end
echo "explore find: ok"
