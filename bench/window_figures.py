#!/usr/bin/env python3
"""Window figures of the programs under a virtual X server.

    bench/window_figures.py BIN_DIR [ROUNDS]

BIN_DIR holds the built programs (build/apps). Without a DISPLAY the script
starts itself again under xvfb-run. It prints the median of ROUNDS (default
20) measurements of

- start to picture: from starting treemap on a dense 20-node graph (origin
  chosen on standard input) to the finished picture in the X server's copy
  of the window, and the window's memory (resident while it shows it, and
  its peak, VmHWM) and threads;
- pointer to panel: treemap_probe6 on the complete 20-node graph, from a
  pointer movement (sent with the XTEST extension) to the new names in the
  X server's copy of the panel;
- click to picture: from a left click to the new origin's name, which is
  drawn last, in the X server's copy of the heading;

and the idle processor time over 10 s of a shown picture (treemap, the
pointer on it) and of the probe with a still pointer.

In explore mode, on examples/city_roads from Lyon:

- pointer to bar: treemap, from a pointer movement onto another block to
  the new text in the X server's copy of the bar;
- click to picture: treemap and treemap_relief, from a left click on a
  block (a panel) to the new origin's whole picture in the X server's copy;
- key to bar: treemap, treemap_probe6 and treemap_relief, from an arrow
  key that moves the selection to the next or the previous block (disc,
  panel) to the new outline and text in the X server's copy of the picture
  and its bar;
- find to highlight: treemap, from RETURN after "/Gre" to every block of
  Grenoble outlined, with the bar's text;
- the idle processor time over 10 s of the picture with its bar.

Everything is read from the X server, so each figure includes presenting.
The programs run without a call log, as a user runs them.
"""

import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

if not os.environ.get("DISPLAY"):
    os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24",
                           sys.executable, *sys.argv])

BIN = os.path.abspath(sys.argv[1])
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 20
NAMES = ("Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliett Kilo Lima Mike "
         "November Oscar Papa Quebec Romeo Sierra Tango").split()

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XFree.argtypes = [ctypes.c_void_p]


class XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


x11.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XClassHint)]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                      ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


# A window that is not mapped yet makes XGetImage fail; the default handler
# would end the script.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)


def window_class(window):
    """The names of the window's WM_CLASS, instance and class, which are
    the program's name whatever the title says."""
    hint = XClassHint()
    if not x11.XGetClassHint(display, window, ctypes.byref(hint)):
        return ()
    names = tuple(ctypes.string_at(part).decode() for part in (hint.res_name, hint.res_class)
                  if part)
    for part in (hint.res_name, hint.res_class):
        if part:
            x11.XFree(part)
    return names


def find_window(name):
    """The program's window, found by its class: its title names the graph."""
    parent, rootw = ctypes.c_ulong(), ctypes.c_ulong()
    children = ctypes.POINTER(ctypes.c_ulong)()
    count = ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(rootw), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return None
    found = None
    for i in range(count.value):
        if name in window_class(children[i]):
            found = children[i]
    if children:
        x11.XFree(children)
    return found


class Window:
    """A program's window by the program's name. The program may replace its first
    window by another of the same name, so a failed read looks again."""

    def __init__(self, name):
        self.name = name
        self.id = wait_for(lambda: find_window(name))


def grab(window, x, y, width, height):
    image = x11.XGetImage(display, window.id, x, y, width, height, 0xFFFFFFFF, 2)
    if not image:
        window.id = find_window(window.name) or window.id
        return None
    header = XImage.from_address(image)
    pixels = ctypes.string_at(header.data, header.bytes_per_line * height)
    x11.XDestroyImage(image)
    return pixels


def origin_of(window):
    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    x11.XTranslateCoordinates(display, window.id, root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                              ctypes.byref(child))
    return x.value, y.value


def move(window, x, y):
    wx, wy = origin_of(window)
    xtst.XTestFakeMotionEvent(display, -1, wx + x, wy + y, 0)
    x11.XFlush(display)


def click():
    xtst.XTestFakeButtonEvent(display, 1, 1, 0)
    xtst.XTestFakeButtonEvent(display, 1, 0, 0)
    x11.XFlush(display)


def settled(window, x, y, width, height, seconds=0.3):
    """The region once it has not changed for a while, and not all black."""
    last, since = None, time.perf_counter()
    while True:
        shot = grab(window, x, y, width, height)
        if shot != last:
            last, since = shot, time.perf_counter()
        elif shot and any(shot) and time.perf_counter() - since >= seconds:
            return shot
        time.sleep(0.002)


def wait_for(predicate, seconds=10.0, what=""):
    end = time.perf_counter() + seconds
    while time.perf_counter() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.0002)
    raise SystemExit("timed out " + what)


def session(arcs):
    """A new 20-node graph with the given arcs per node, saved as 'g'."""
    text = "n20\n" + "".join(n + "\n" for n in NAMES) + "n"
    for i in range(20):
        for j, weight in arcs(i):
            text += f"{NAMES[j]}\n{weight}\n"
        text += "\n"
    return text + "yg\nk"


def make_graph(directory, program, arcs):
    os.makedirs(directory, exist_ok=True)
    # The session ends at the start menu, where the end of input stops the
    # program; the graph is saved by then.
    subprocess.run([f"{BIN}/{program}", "--headless", "--dir", directory],
                   input=session(arcs).encode(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    if not os.path.exists(os.path.join(directory, "g.gra")):
        raise SystemExit(f"{program} did not save the graph")


class Program:
    """A program on a graph directory, its origin typed, its input kept open.
    It runs without a call log, which would write a line per drawing call."""

    def __init__(self, program, directory):
        self.process = subprocess.Popen(
            [f"{BIN}/{program}", "--dir", directory, "--scale", "1"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.process.stdin.write(b"mg\nk\nc1")
        self.process.stdin.flush()

    def end(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            # An explore window reads its keys from the window, not from
            # standard input.
            self.process.terminate()
            self.process.wait(timeout=10)

    def status(self):
        fields = {}
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                key, _, value = line.partition(":")
                fields[key] = value.strip()
        return fields

    def cpu_seconds(self):
        """Processor time of all the program's threads, to the nanosecond."""
        total = 0
        for task in os.listdir(f"/proc/{self.process.pid}/task"):
            with open(f"/proc/{self.process.pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        return total / 1e9


def start_to_picture(graphs):
    """Milliseconds to the finished picture, and the window's memory and threads."""
    start = time.perf_counter()
    program = Program("treemap", graphs)
    window = Window("treemap")
    shots = []
    while time.perf_counter() - start < 1.0:
        shots.append((time.perf_counter(), grab(window, 0, 0, 451, 451)))
        time.sleep(0.0002)
    final = shots[-1][1]
    first = next(t for t, shot in shots if shot == final)
    status = program.status()
    program.end()
    return (first - start) * 1000, status


class ExploreProgram(Program):
    """A program in explore mode on city_roads from Lyon."""

    def __init__(self, program):
        self.process = subprocess.Popen(
            [f"{BIN}/{program}", "--dir", EXAMPLES, "--graph", "city_roads", "--origin", "Lyon",
             "--scale", "1", "--explore"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class ProgramWindow(Window):
    def __init__(self, program):
        self.name = program
        self.id = wait_for(lambda: find_window(program), what="window of " + program)


def key(name):
    """A key pressed and let go, to the window under the pointer."""
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)


def bar_of(shot):
    """The bar's rows of a grab of the whole window."""
    return shot[len(shot) // 516 * 480:]


def arrow_figure(window, name="treemap"):
    """Arrow key to the selection shown, Left and Right between the first
    two pieces, read back from the X server. The time is taken when the
    bar shows its new text, which the window sends after the outlines in
    the same update; the whole window is then checked. Reading the whole
    window back takes longer than the update."""
    whole = (0, 0, 640, 516)
    bar = (0, 480, 640, 36)
    key("Right")
    first = settled(window, *whole)
    key("Right")
    second = settled(window, *whole)
    if first == second:
        raise SystemExit("Right did not move the selection")
    keys, at = [], 1
    for _ in range(2 * ROUNDS):
        time.sleep(0.05)
        start = time.perf_counter()
        key("Left" if at == 1 else "Right")
        at = 1 - at
        expected = first if at == 0 else second
        wait_for(lambda: grab(window, *bar) == bar_of(expected), what="selection")
        keys.append((time.perf_counter() - start) * 1000)
        wait_for(lambda: grab(window, *whole) == expected, what="selection outlined")
    label = "" if name == "treemap" else f", {name}"
    print(f"explore key to bar{label}: {median(keys):.2f} ms "
          f"(min {min(keys):.2f}, max {max(keys):.2f})")


def key_figures(window):
    """Arrow key to the selection shown, and RETURN of a search to every
    block of the node found outlined, each read back from the X server."""
    whole = (0, 0, 640, 516)
    bar = (0, 480, 640, 36)
    arrow_figure(window)
    key("Up")
    before = settled(window, *whole)
    finds, found = [], None
    for round_ in range(ROUNDS + 1):
        for name in ["slash", "g", "r", "e"]:
            key(name)
        prompt = settled(window, *whole, seconds=0.1)
        start = time.perf_counter()
        key("Return")
        if found is None:
            found = settled(window, *whole)
            if found in (prompt, before):
                raise SystemExit("/Gre found nothing")
        else:
            wait_for(lambda: grab(window, *bar) == bar_of(found), what="highlight")
            finds.append((time.perf_counter() - start) * 1000)
            wait_for(lambda: grab(window, *whole) == found, what="highlight outlined")
        key("Escape")
        wait_for(lambda: grab(window, *whole) == before, what="cleared")
    print(f"explore find to highlight: {median(finds):.2f} ms "
          f"(min {min(finds):.2f}, max {max(finds):.2f})")


def right_click():
    xtst.XTestFakeButtonEvent(display, 3, 1, 0)
    xtst.XTestFakeButtonEvent(display, 3, 0, 0)
    x11.XFlush(display)


def explore_with_pointer(name):
    """The program in explore mode, its picture shown and the pointer
    brought into its window (the first movement only enters it)."""
    program = ExploreProgram(name)
    window = ProgramWindow(name)
    settled(window, 0, 0, 640, 480)
    for x, y in [(5, 5), (6, 6)]:
        time.sleep(0.3)
        move(window, x, y)
    return program, window


def explore_figures():
    program = ExploreProgram("treemap")
    window = ProgramWindow("treemap")
    settled(window, 0, 0, 451, 451)
    for x, y in [(5, 5), (6, 6)]:
        time.sleep(0.3)
        move(window, x, y)
    # Vienne's block and Saint-Etienne's, side by side on the first level.
    places = [(100, 200), (150, 200)]
    bars = []
    for x, y in places:
        move(window, x, y)
        bars.append(settled(window, 0, 480, 640, 36))
    if bars[0] == bars[1]:
        raise SystemExit("the two blocks show the same bar")
    pointer = []
    for round_ in range(2 * ROUNDS):
        target = round_ % 2
        wait_for(lambda: grab(window, 0, 480, 640, 36) == bars[1 - target], what="bar back")
        time.sleep(0.05)
        start = time.perf_counter()
        move(window, *places[target])
        wait_for(lambda: grab(window, 0, 480, 640, 36) == bars[target], what="bar")
        pointer.append((time.perf_counter() - start) * 1000)
    print(f"explore pointer to bar: {median(pointer):.2f} ms "
          f"(min {min(pointer):.2f}, max {max(pointer):.2f})")
    key_figures(window)
    time.sleep(1)
    before = program.cpu_seconds()
    time.sleep(10)
    print(f"idle CPU, explore picture with its bar: "
          f"{(program.cpu_seconds() - before) * 10:.3f} %")
    program.end()

    # The arrows among the probe's discs and the relief's panels.
    for name in ["treemap_probe6", "treemap_relief"]:
        program, window = explore_with_pointer(name)
        # The pointer's bar first, so that the first arrow is not handled
        # with the pointer's last move, which would take the bar back.
        time.sleep(0.3)
        arrow_figure(window, name)
        program.end()

    # A click moves to the node under the pointer, the right button back.
    for name, place in [("treemap", (100, 200)), ("treemap_relief", (290, 40))]:
        program, window = explore_with_pointer(name)
        move(window, *place)
        # The picture with the outline of the block under the pointer.
        first = settled(window, 0, 0, 640, 480)
        click()
        chosen = settled(window, 0, 0, 640, 480)
        clicks = []
        for _ in range(ROUNDS):
            right_click()
            wait_for(lambda: grab(window, 0, 0, 640, 480) == first, what="first picture")
            time.sleep(0.1)
            start = time.perf_counter()
            click()
            wait_for(lambda: grab(window, 0, 0, 640, 480) == chosen, what="new picture")
            clicks.append((time.perf_counter() - start) * 1000)
        print(f"explore click to picture, {name}: {median(clicks):.2f} ms "
              f"(min {min(clicks):.2f}, max {max(clicks):.2f})")
        program.end()


def median(values):
    return statistics.median(values)


def main():
    explore_figures()
    work = tempfile.mkdtemp(prefix="window-figures-")
    dense = os.path.join(work, "dense")
    complete = os.path.join(work, "complete")
    make_graph(dense, "treemap", lambda i: [(j, 1 + (i * 7 + j * 13) % 17)
                                            for j in range(20) if j != i])
    make_graph(complete, "treemap_probe6", lambda i: [(j, 1) for j in range(20)])

    starts, memory, peaks, threads = [], [], [], []
    for _ in range(ROUNDS):
        milliseconds, status = start_to_picture(dense)
        starts.append(milliseconds)
        memory.append(int(status["VmRSS"].split()[0]) / 1024)
        peaks.append(int(status["VmHWM"].split()[0]) / 1024)
        threads.append(int(status["Threads"]))
    print(f"window start to picture: {median(starts):.1f} ms "
          f"(min {min(starts):.1f}, max {max(starts):.1f})")
    print(f"window memory: {median(memory):.1f} MB resident, {median(peaks):.1f} MB at its peak "
          f"(VmHWM), threads: {median(threads):.0f}")

    program = Program("treemap", dense)
    window = Window("treemap")
    time.sleep(0.5)
    # The pointer crosses the picture and stays on it.
    window.id = find_window(window.name)
    for x, y in [(100, 100), (200, 150), (300, 200)]:
        move(window, x, y)
        time.sleep(0.1)
    time.sleep(0.5)
    before = program.cpu_seconds()
    time.sleep(10)
    print(f"idle CPU, picture shown: {(program.cpu_seconds() - before) * 10:.3f} %")
    program.end()

    program = Program("treemap_probe6", complete)
    window = Window("treemap_probe6")
    settled(window, 500, 40, 140, 20)
    window.id = find_window(window.name)
    # The first movement only brings the pointer into the window.
    for x, y in [(5, 5), (6, 6)]:
        time.sleep(0.3)
        move(window, x, y)
    time.sleep(0.3)

    # Two pointer places whose paths differ from the first level on, and
    # the origin each of them gives on a click.
    places = [(300, 150), (150, 300)]
    panels, heads = [], []
    for x, y in places:
        move(window, x, y)
        panels.append(settled(window, 500, 60, 140, 200))
    if panels[0] == panels[1]:
        raise SystemExit("the two pointer places show the same names")

    pointer = []
    for round_ in range(2 * ROUNDS):
        target = round_ % 2
        move(window, *places[1 - target])
        wait_for(lambda: grab(window, 500, 60, 140, 200) == panels[1 - target], what="panel back")
        time.sleep(0.05)
        start = time.perf_counter()
        move(window, *places[target])
        wait_for(lambda: grab(window, 500, 60, 140, 200) == panels[target], what="panel")
        pointer.append((time.perf_counter() - start) * 1000)
    print(f"pointer to panel: {median(pointer):.2f} ms "
          f"(min {min(pointer):.2f}, max {max(pointer):.2f})")

    # The complete graph with equal weights looks the same from every
    # origin, so a place always leads to the same node: clicks at the two
    # places alternate between two origins.
    for x, y in places:
        move(window, x, y)
        time.sleep(0.1)
        click()
        time.sleep(0.1)
        heads.append(settled(window, 500, 40, 140, 20))
    if heads[0] == heads[1]:
        raise SystemExit("the two places lead to the same origin")
    clicks = []
    for round_ in range(2 * ROUNDS):
        target = round_ % 2
        move(window, *places[target])
        time.sleep(0.1)
        start = time.perf_counter()
        click()
        wait_for(lambda: grab(window, 500, 40, 140, 20) == heads[target])
        clicks.append((time.perf_counter() - start) * 1000)
    print(f"click to picture: {median(clicks):.2f} ms "
          f"(min {min(clicks):.2f}, max {max(clicks):.2f})")

    time.sleep(1)
    before = program.cpu_seconds()
    time.sleep(10)
    print(f"idle CPU, probe with a still pointer: {(program.cpu_seconds() - before) * 10:.3f} %")
    program.end()
    shutil.rmtree(work)


main()
