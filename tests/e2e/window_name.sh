#!/usr/bin/env bash
# The window's name is one that every X tool reads: WM_NAME in a type of the
# X conventions, _NET_WM_NAME as UTF-8, and a search by name finds it.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

cp "$2/examples/city_roads.gra" "$work/"
title="treemap — city_roads from Saint-Etienne"
start_program treemap '' --graph city_roads --origin 5
wid=$(window_of "$title")

name=$(xprop -id "$wid" WM_NAME)
case "$name" in
  "WM_NAME(UTF8_STRING) = \"$title\"" | "WM_NAME(COMPOUND_TEXT) = \"$title\"") ;;
  *) fail "WM_NAME read as: $name" ;;
esac
net=$(xprop -id "$wid" _NET_WM_NAME)
[ "$net" = "_NET_WM_NAME(UTF8_STRING) = \"$title\"" ] || fail "_NET_WM_NAME read as: $net"
found=$(xdotool search --name 'city_roads from Saint' || true)
echo "$found" | grep -qxF "$wid" || fail "xdotool search --name found '$found', not $wid"

xdotool windowfocus --sync "$wid" key q
expect_clean_end
echo "window name: ok"
