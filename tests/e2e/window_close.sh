#!/usr/bin/env bash
# Closing treemap's window (the window manager's close request) counts as a
# key: the program ends with status 0 and closes graphics.
set -euo pipefail
. "$(dirname "$0")/lib/window.sh"
under_xvfb 1024x768 "$@"

# Sends WM_DELETE_WINDOW to a window, as a window manager's close button
# does (xdotool's windowclose destroys the window instead).
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("no display")
window = int(sys.argv[1])
event = Event()
event.message.type = 33  # ClientMessage
event.message.window = window
event.message.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.message.format = 32
event.message.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.message.data[1] = 0  # CurrentTime
if not x.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
    sys.exit("not sent")
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

start_program treemap 'n1\nA\nn\nnc1' --scale 1
wid=$(window_of "treemap — from A")
# The picture is drawn: the program waits for its key.
wait_for_line "OutTextXY 222 335 A"
kill -0 "$pid" 2>/dev/null || fail "the program ended before the window closed"

close_window "$wid" || fail "close request not sent"
expect_clean_end
echo "window close: ok"
