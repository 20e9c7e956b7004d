# Shared steps of the window tests: a virtual X server, a program started on
# a console session that stays open, its window, and the end of the run.
# Source it with the script's arguments: bin folder first.

bin="$1"

# Runs the calling script again inside a virtual X server of the given
# screen size; returns at once when already inside one.
under_xvfb() {
  local screen="$1"
  shift
  if [ -z "${WINDOW_UNDER_XVFB:-}" ]; then
    exec env WINDOW_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 ${screen}x24 -noreset" bash "$0" "$@"
  fi
}

work=$(mktemp -d)
pid=""
logger=""
cleanup() {
  exec 3>&- || true
  exec 4>&- || true
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  if [ -n "$logger" ]; then wait "$logger" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- graphics log" >&2
  cat "$work/log" >&2 2>/dev/null || true
  echo "--- stderr" >&2
  cat "$work/err" >&2 2>/dev/null || true
  exit 1
}

# start_program PROGRAM SESSION [OPTIONS...]: starts the program on the
# graph folder $work with its call log copied to $work/log as it is written,
# and types the session (its backslash escapes, such as \n, interpreted).
# A log file is only there once the run has ended; the program writes its
# log into a FIFO given as a descriptor, which is written as the calls are
# made, and a reader copies it. Input stays open afterwards, since its end
# would count as a key. The X client libraries keep blocks they never give
# back, which a sanitizer build would count as leaks of the program.
start_program() {
  local program="$1" session="$2"
  shift 2
  mkfifo "$work/in" "$work/logpipe"
  cat "$work/logpipe" >"$work/log" &
  logger=$!
  exec 4>"$work/logpipe"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$bin/$program" --dir "$work" --graphics-log /dev/fd/4 "$@" \
    <"$work/in" >"$work/out" 2>"$work/err" &
  pid=$!
  # The program holds the log's only writer now, so that its end ends the
  # copy.
  exec 4>&-
  exec 3>"$work/in"
  printf '%b' "$session" >&3
}

# Prints the id of the window with this exact name, waiting up to 20 s for
# it. The name is UTF-8, which xwininfo shows as it is (xdotool's search
# reads names in its own locale and misses what lies beyond ASCII).
window_of() {
  local wid=""
  for _ in $(seq 200); do
    wid=$(xwininfo -root -tree | grep -F "\"$1\": (" | awk '{print $1}' | head -1) || true
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window named $1"
  echo "$((wid))"
}

# Waits up to 10 s for a line in the graphics log.
wait_for_line() {
  for _ in $(seq 100); do
    grep -qxF -- "$1" "$work/log" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line '$1'"
}

# Waits up to 10 s for the program to end; it must end with status 0 and
# with graphics closed.
expect_clean_end() {
  local status=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "still running"
  wait "$pid" || status=$?
  pid=""
  # The copy of the log ends with the program's writer.
  wait "$logger" || true
  logger=""
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ "$(tail -1 "$work/log")" = "CloseGraph" ] || fail "graphics not closed"
}

# Waits up to 10 s for the explore log $work/bar to end with this text.
wait_for_last_bar() {
  for _ in $(seq 100); do
    [ "$(tail -1 "$work/bar" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the bar does not read '$1'; it read: $(cat "$work/bar" 2>/dev/null)"
}

# The explore log $work/bar's last text, once it has changed from the one given.
bar_after() {
  for _ in $(seq 100); do
    local last
    last=$(tail -1 "$work/bar" 2>/dev/null)
    [ "$last" != "$1" ] && echo "$last" && return 0
    sleep 0.1
  done
  fail "the bar stayed at '$1'"
}
