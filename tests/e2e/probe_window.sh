#!/usr/bin/env bash
# treemap_probe6 in a real window under a virtual X server: the names under
# the pointer follow it, a left click re-centres the picture on the node
# under it, and a key typed in the window ends the program with status 0.
set -euo pipefail
bin="$1"

if [ -z "${PROBE_UNDER_XVFB:-}" ]; then
  exec env PROBE_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
pid=""
cleanup() {
  exec 3>&- || true
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- graphics log" >&2
  cat "$work/log" >&2 || true
  echo "--- stderr" >&2
  cat "$work/err" >&2 || true
  exit 1
}

# Waits up to 10 s for a line in the graphics log.
wait_for_line() {
  for _ in $(seq 100); do
    grep -qxF -- "$1" "$work/log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line '$1'"
}

# Paris has two arcs of equal weight, to Lyon (the lower half of the disc)
# and Nice (the upper half); Lyon is cut between Paris and Nice; Nice has no
# arcs. Input stays open after the session: its end would count as a key.
mkfifo "$work/in"
# The X client libraries keep blocks they never give back; a sanitizer
# build would count them as leaks of the program.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$bin/treemap_probe6" --dir "$work" --scale 1 --graphics-log "$work/log" \
  <"$work/in" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/in"
printf 'n3\nParis\nLyon\nNice\nnLyon\n2\nNice\n2\n\nParis\n1\nNice\n1\n\n\nnc1' >&3

wait_for_line "OutTextXY 500 50 Paris"
wid=$(timeout 10 xdotool search --sync --name '^treemap_probe6$' | head -1)
[ -n "$wid" ] || fail "no window"

# Pixel (324, 228) is cell (40, 28): right of the probe centre, in Lyon's
# half; one level down it points into the half of Lyon that Nice has.
xdotool mousemove --window "$wid" 324 228
wait_for_line "OutTextXY 500 70 Lyon"
wait_for_line "OutTextXY 500 90 Nice"
wait_for_line "OutTextXY 500 170 Nice"

xdotool click 1
wait_for_line "OutTextXY 500 50 Lyon"
[ "$(grep -cx ClearViewPort "$work/log")" -eq 2 ] || fail "not one redraw"
# The redraw is around Lyon: its disc fills the picture in its own style.
grep -A3 -x ClearViewPort "$work/log" | tail -3 | tr '\n' '|' |
  grep -qxF 'SetFillStyle 3 3|SetColor 3|FillEllipse 225 225 225 225|' ||
  fail "the redraw is not around Lyon"

xdotool windowfocus --sync "$wid" key q
status=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(tail -1 "$work/log")" = "CloseGraph" ] || fail "graphics not closed"
echo "probe window: ok"
