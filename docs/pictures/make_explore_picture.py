#!/usr/bin/env python3
"""Takes the README's picture of explore mode: treemap in a real window
under a virtual X server, on the example road network from Lyon, the
pointer on Vienne's block after a visit to Vienne and back, copied from
the X server with its bar and its trail.

    docs/pictures/make_explore_picture.py [BUILD_APPS_DIR]
"""

import ctypes
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24",
                           sys.executable, *sys.argv])

HERE = os.path.dirname(os.path.abspath(__file__))
APPS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "../../build/apps"))
WIDTH, HEIGHT = 640, 516

x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def window_id():
    for _ in range(200):
        for line in run("xwininfo", "-root", "-tree").splitlines():
            if '"treemap \u2014 city_roads from Lyon": (' in line:
                return int(line.split()[0], 16)
        time.sleep(0.1)
    raise SystemExit("no window")


def png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def wait_for_bar(bar, text, last=False):
    """Until a line of the bar's log begins with the text (its last line,
    with last)."""
    for _ in range(100):
        if os.path.exists(bar):
            lines = open(bar, encoding="utf-8").read().splitlines()
            if (lines and lines[-1].startswith(text)) if last else any(
                    line.startswith(text) for line in lines):
                return
        time.sleep(0.1)
    raise SystemExit("the bar never read " + text)


def main():
    work = tempfile.mkdtemp(prefix="explore-picture-")
    bar = os.path.join(work, "bar")
    program = subprocess.Popen(
        [f"{APPS}/treemap", "--dir", os.path.join(HERE, "../../examples"), "--graph",
         "city_roads", "--origin", "Lyon", "--scale", "1", "--explore", "--explore-log", bar],
        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = window_id()
    time.sleep(0.5)
    run("xdotool", "mousemove", "--window", str(wid), "5", "5")
    time.sleep(0.3)
    run("xdotool", "mousemove", "--window", str(wid), "80", "200")
    wait_for_bar(bar, "Lyon \u203a Vienne   95")
    # To Vienne and back, so the trail shows both.
    run("xdotool", "click", "1")
    wait_for_bar(bar, "Vienne")
    run("xdotool", "windowfocus", "--sync", str(wid), "key", "BackSpace")
    run("xdotool", "mousemove", "--window", str(wid), "81", "200")
    time.sleep(0.5)
    run("xdotool", "mousemove", "--window", str(wid), "80", "200")
    wait_for_bar(bar, "Lyon \u203a Vienne   95", last=True)
    time.sleep(0.5)
    display = x11.XOpenDisplay(None)
    image = x11.XGetImage(display, wid, 0, 0, WIDTH, HEIGHT, 0xFFFFFFFF, 2)
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            pixel = x11.XGetPixel(image, x, y)
            row += bytes([(pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255])
        rows.append(row)
    x11.XDestroyImage(image)
    program.stdin.write(b"q")
    program.stdin.close()
    program.wait(timeout=10)
    png(os.path.join(HERE, "treemap_explore.png"), rows)


main()
