#!/usr/bin/env bash
# The window started and quit again and again on a busy machine: every run
# ends with status 0, whatever the X server still has to do with the window
# as it goes. TREEMAP_QUIT_CYCLES and TREEMAP_QUIT_BUSY give the number of
# runs (default 24) and of busy loops beside them (default 12).
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: no xvfb-run"
  exit 77
fi
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

cycles=${TREEMAP_QUIT_CYCLES:-24}
busy=${TREEMAP_QUIT_BUSY:-12}
cp "$2/examples/city_roads.gra" "$work/"
loops=()
stop_loops() {
  for loop in "${loops[@]}"; do kill "$loop" 2>/dev/null || true; done
  cleanup
}
trap stop_loops EXIT
for _ in $(seq "$busy"); do
  (while :; do :; done) &
  loops+=($!)
done

programs=(treemap treemap_plain treemap_heat treemap_relief treemap_probe6 treemap_probe3)
for cycle in $(seq "$cycles"); do
  program=${programs[$((cycle % ${#programs[@]}))]}
  # Input that stays open, as a terminal's, since its end would end the
  # run.
  rm -f "$work/in"
  mkfifo "$work/in"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$bin/$program" --dir "$work" --graph city_roads --origin 1 --scale 1 --explore \
    <"$work/in" >"$work/out" 2>"$work/err" &
  pid=$!
  exec 3>"$work/in"
  wid=$(window_of "$program — city_roads from Lyon")
  xdotool windowfocus --sync "$wid" key q
  status=0
  wait "$pid" || status=$?
  pid=""
  exec 3>&-
  [ "$status" -eq 0 ] || fail "run $cycle of $program: exit status $status"
done
echo "window quit under load: $cycles runs, ok"
