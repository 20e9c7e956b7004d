#!/usr/bin/env bash
# treemap in a real window under a virtual X server: the window opens with
# the program's name, a key typed in it ends the program with status 0, and
# the picture and the call log are written as in a headless run.
set -euo pipefail
bin="$1"

if [ -z "${WINDOW_UNDER_XVFB:-}" ]; then
  exec env WINDOW_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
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
  cat "$work/log" "$work/err" >&2 2>/dev/null || true
  exit 1
}

# A graph of one node A, not saved, origin 1. Input stays open: its end
# would count as a key.
mkfifo "$work/in"
"$bin/treemap" --dir "$work" --graphics-log "$work/log" --png "$work/picture.png" \
  <"$work/in" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/in"
printf 'n1\nA\nn\nnc1' >&3

wid=$(timeout 20 xdotool search --sync --name '^treemap$' | head -1) || true
[ -n "$wid" ] || fail "no window named treemap"
# The default scale is the largest that fits the 1280 x 1024 desktop.
geometry=$(xdotool getwindowgeometry "$wid")
echo "$geometry" | grep -q "Geometry: 1280x960" || fail "window not at scale 2: $geometry"
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended before a key"

xdotool windowfocus --sync "$wid" key q
status=0
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(head -1 "$work/log")" = "InitGraph 0" ] || fail "graphics did not start"
[ "$(tail -1 "$work/log")" = "CloseGraph" ] || fail "graphics not closed"
grep -qx "No error" "$work/out" || fail "no start message"
[ -s "$work/picture.png" ] || fail "no picture"
echo "window key: ok"
