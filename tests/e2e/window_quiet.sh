#!/usr/bin/env bash
# A window opened in a session without a session bus or a runtime
# directory, as on a bare X server: nothing is said on stderr, no
# dbus-launch is started to make a bus, and stdout holds the graphics
# start's message alone.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

# libdbus looks for dbus-launch in its own folder first, then on the PATH:
# where the first has none, a stand-in on the PATH notes each start.
mkdir -p "$work/path"
printf '#!/bin/sh\ntouch "%s/dbus-launch-started"\nexit 1\n' "$work" >"$work/path/dbus-launch"
chmod +x "$work/path/dbus-launch"
export PATH="$work/path:$PATH"
unset DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR WAYLAND_DISPLAY WAYLAND_SOCKET

cp "$2/examples/city_roads.gra" "$work/"
start_program treemap '' --graph city_roads --origin 1
wid=$(window_of "treemap — city_roads from Lyon")
wait_for_line "OutTextXY 211 335 Lyon"
xdotool windowfocus --sync "$wid" key q
expect_clean_end

[ -s "$work/err" ] && fail "stderr is not empty"
[ "$(cat "$work/out")" = "No error" ] || fail "stdout holds more than the start message: $(cat "$work/out")"
if [ -x /usr/bin/dbus-launch ]; then
  echo "note: /usr/bin/dbus-launch is installed; the stand-in cannot see a start"
else
  [ ! -e "$work/dbus-launch-started" ] || fail "dbus-launch was started"
fi
echo "quiet window: ok"
