#!/usr/bin/env bash
# Explore mode in the heat map and a probe program: the bar names what is
# under the pointer as --hover does for that point, a click moves the
# origin (to the cell's node, or as the probe's click does) and the title
# follows; the probe's panel is still written as the pointer moves.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

cp "$2/examples/city_roads.gra" "$work/"

# Moves the pointer onto (X, Y) until the bar's log reads TEXT, up to 10 s.
# A window that has just appeared may not take the pointer yet, and a
# motion it misses is not sent again while the pointer stays, so the
# pointer steps off the point and back each time.
point_until_bar() {
  local x="$1" y="$2" text="$3"
  for _ in $(seq 50); do
    xdotool mousemove --window "$wid" "$((x + 1))" "$y" mousemove --window "$wid" "$x" "$y"
    for _ in 1 2; do
      grep -qxF -- "$text" "$work/bar" 2>/dev/null && return 0
      sleep 0.1
    done
  done
  fail "the bar never read '$text'; it read: $(cat "$work/bar" 2>/dev/null)"
}

# explore PROGRAM X Y NEW-ORIGIN: the bar at (X, Y) reads what --hover
# prints, and a click there shows NEW-ORIGIN.
explore() {
  local program="$1" x="$2" y="$3" chosen="$4"
  local expected
  expected=$("$bin/$program" --headless --dir "$work" --graph city_roads --origin Lyon \
    --hover "$x,$y" | tail -1)
  rm -f "$work/in" "$work/logpipe" "$work/bar" "$work/log"
  start_program "$program" '' --graph city_roads --origin Lyon --scale 1 --explore \
    --explore-log "$work/bar"
  wid=$(window_of "$program — city_roads from Lyon")
  point_until_bar "$x" "$y" "$expected"
  xdotool click 1
  window_of "$program — city_roads from $chosen" >/dev/null
  xdotool windowfocus --sync "$wid" key Escape
  expect_clean_end
  exec 3>&-
}

explore treemap_heat 200 300 Macon
explore treemap_probe3 300 60 Grenoble
grep -q '^OutTextXY 500 70 Grenoble$' "$work/log" || fail "the probe's panel was not written"
echo "explore views: ok"
