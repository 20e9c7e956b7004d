"""The mutation run of scripts/mutation-run.sh: see there."""

import argparse
import fcntl
import filecmp
import hashlib
import multiprocessing
import os
import random
import re
import shutil
import subprocess
import sys
import time

# The programs' sources; tests, benchmarks and fuzz targets are not mutated.
ROOTS = ["platform", "grapheditor", "layout", "cellmap", "probe", "interchange", "apps"]
# The font table is data.
LEFT_OUT = {"platform/graphics/ConsoleGlyphs.cpp"}
# Mutants of these folders are tried on the window too, on a virtual X
# server of their own, once every other test has passed: the window
# module and the explore loop that drives it.
WINDOW_SIDE = ("platform/window/", "grapheditor/program/")
# The window scripts that are left out: the start-quit cycles run beside
# busy loops, which would starve the other workers.
WINDOW_SCRIPTS_LEFT_OUT = {"window_quit_load.sh"}

# Each operator: a name, a pattern and its replacement.
OPERATORS = [
    ("lt-to-le", re.compile(r"(?<=[\w)\]]) < (?=[\w(])"), " <= "),
    ("le-to-lt", re.compile(r" <= "), " < "),
    ("gt-to-ge", re.compile(r"(?<=[\w)\]]) > (?=[\w(])"), " >= "),
    ("ge-to-gt", re.compile(r" >= "), " > "),
    ("eq-to-ne", re.compile(r" == "), " != "),
    ("ne-to-eq", re.compile(r" != "), " == "),
    ("and-to-or", re.compile(r" && "), " || "),
    ("or-to-and", re.compile(r" \|\| "), " && "),
    ("plus1-to-minus1", re.compile(r" \+ 1\b"), " - 1"),
    ("minus1-to-plus1", re.compile(r" - 1\b"), " + 1"),
    ("true-to-false", re.compile(r"\btrue\b"), "false"),
    ("false-to-true", re.compile(r"\bfalse\b"), "true"),
    ("plus-to-minus", re.compile(r"(?<=[\w)\]]) \+ (?=[\w(])"), " - "),
]
# A statement of its own line that a deletion can take out: a call or an
# assignment, not a declaration, a return or a brace.
DELETABLE = re.compile(r"^\s*[A-Za-z_][\w:.\->\[\]]*\s*(\(.*\)|[+\-*/|&]?=\s*[^=].*|\+\+|--);\s*$")
DECLARATION = re.compile(r"^\s*(const|auto|int|bool|char|double|float|long|unsigned|std::|static|"
                         r"return|using|constexpr|struct|class|enum|case|default|break|continue)\b")


def in_text(line, index):
    """True where index falls in a string or character literal or a comment."""
    code = line.split("//")[0] if "//" in line else line
    if index >= len(code):
        return True
    quotes = 0
    escaped = False
    for c in line[:index]:
        if escaped:
            escaped = False
        elif c == "\\":
            escaped = True
        elif c in "\"'":
            quotes += 1
    return quotes % 2 == 1


def sites(tree):
    """Every mutant of the tree, in a fixed order."""
    found = []
    for root in ROOTS:
        for folder, _, files in sorted(os.walk(os.path.join(tree, root))):
            for name in sorted(files):
                if not name.endswith(".cpp"):
                    continue
                path = os.path.relpath(os.path.join(folder, name), tree)
                if path in LEFT_OUT:
                    continue
                with open(os.path.join(tree, path), encoding="utf-8", errors="surrogateescape") as f:
                    lines = f.read().split("\n")
                for number, line in enumerate(lines, 1):
                    stripped = line.strip()
                    if not stripped or stripped.startswith(("//", "#", "*", "/*")):
                        continue
                    for op, pattern, replacement in OPERATORS:
                        for match in pattern.finditer(line):
                            if in_text(line, match.start()):
                                continue
                            mutated = line[:match.start()] + replacement + line[match.end():]
                            found.append((path, number, op, match.start(), line, mutated))
                    if DELETABLE.match(line) and not DECLARATION.match(line):
                        found.append((path, number, "delete-line", 0, line, ""))
    return found


def mutant_id(site):
    path, _, op, column, line, _ = site
    digest = hashlib.sha1(f"{line}\0{column}".encode("utf-8", "surrogateescape")).hexdigest()[:10]
    return f"{path}:{op}:{digest}"


def own_program(path, available):
    """The test program of the file's folder, or of the nearest folder
    above it that has one."""
    parts = os.path.dirname(path).split("/")
    for n in range(len(parts), 0, -1):
        name = "_".join(parts[:n]) + "_tests"
        if name in available:
            return name
    return None


def whole_program_tests(tree):
    """The test programs that run the built programs themselves: those of
    a test folder whose sources start a program or check its pictures."""
    marks = ("TREEMAP_BIN_DIR", "support/ProgramRun.h", "support/PictureCheck.h")
    found = set()
    tests = os.path.join(tree, "tests")
    for folder, _, files in os.walk(tests):
        relative = os.path.relpath(folder, tests)
        if relative.startswith(("support", "fuzz", "e2e")):
            continue
        for name in files:
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            if any(mark in text for mark in marks):
                found.add(relative.replace("/", "_") + "_tests")
    return found


def digest(path):
    hashed = hashlib.sha1()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            hashed.update(block)
    return hashed.hexdigest()


def built_files(build):
    """What a mutant can change: every test program, every program and the
    window module, by name."""
    found = {}
    tests = os.path.join(build, "tests")
    for name in os.listdir(tests):
        if name.endswith("_tests"):
            found[name] = os.path.join(tests, name)
    apps = os.path.join(build, "apps")
    for name in os.listdir(apps):
        path = os.path.join(apps, name)
        if os.path.isfile(path) and os.access(path, os.X_OK):
            found["apps/" + name] = path
    for folder, _, files in os.walk(os.path.join(build, "lib")):
        for name in files:
            if name.endswith(".so"):
                found["module/" + name] = os.path.join(folder, name)
    return found


def fingerprints(build):
    return {name: digest(path) for name, path in built_files(build).items()}


def test_programs(path, changed, whole):
    """The test programs a mutant can fail: those it changed and, when it
    changed a program, those that run programs, the file's own folder's
    first and the slow whole-program tests last, so that most mutants end
    at the first. None of them when the build is the same as without it."""
    available = sorted(name for name in changed if name.endswith("_tests")
                       and name != "window_tests")
    if any(name.startswith(("apps/", "module/")) for name in changed):
        available = sorted(set(available) | whole)
    own = own_program(path, available)
    first = [own] if own else []
    rest = [name for name in available if name not in first and name != "apps_tests"]
    last = ["apps_tests"] if "apps_tests" in available and own != "apps_tests" else []
    return first + rest + last


def window_scripts(path, changed, source):
    """The window scripts that a mutant of the window side is tried on,
    each of which starts a virtual X server of its own."""
    if not (path.startswith(WINDOW_SIDE) or any(n.startswith("module/") for n in changed)):
        return []
    if not shutil.which("xvfb-run"):
        return []
    scripts = os.path.join(source, "tests", "e2e")
    return [os.path.join(scripts, name) for name in sorted(os.listdir(scripts))
            if name.endswith(".sh") and name not in WINDOW_SCRIPTS_LEFT_OUT]


def run_window_script(script, build, work):
    """Runs one window script, one at a time over all workers: virtual X
    servers started at once race for display numbers."""
    with open(os.path.join(work, "xserver.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return run(["bash", script, os.path.join(build, "apps"), os.path.dirname(
            os.path.dirname(os.path.dirname(script)))], timeout=300)


def failing_tests(program, build):
    """The tests of a program that fail without any mutant, here: they
    cannot tell a mutant."""
    try:
        done = subprocess.run([os.path.join(build, "tests", program), "--gtest_brief=1",
                               "--gtest_filter=-GraphicsWindow.*"],
                              cwd=os.path.join(build, "tests"), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=900)
    except subprocess.TimeoutExpired:
        return None
    names = set()
    for line in done.stdout.decode("utf-8", "replace").splitlines():
        match = re.match(r"\[  FAILED  \] (\S+)", line)
        if match and "." in match.group(1):
            names.add(match.group(1))
    return sorted(names)


def run(command, cwd=None, timeout=None, env=None):
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=timeout, env=env)
        return done.returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def sync(staging, source):
    """Makes source hold staging's files, touching only those that differ,
    so that a build left from an earlier run is taken up incrementally."""
    for folder, _, files in os.walk(staging):
        for name in files:
            fresh = os.path.join(folder, name)
            kept = os.path.join(source, os.path.relpath(fresh, staging))
            if os.path.exists(kept) and filecmp.cmp(fresh, kept, shallow=False):
                continue
            os.makedirs(os.path.dirname(kept), exist_ok=True)
            shutil.copy2(fresh, kept)


def prepare(tree, work, index):
    """A copy of the committed tree and its build, for one worker; a copy
    and build left in the same folder by an earlier run are brought up to
    date."""
    source = os.path.join(work, f"w{index}", "src")
    build = os.path.join(work, f"w{index}", "build")
    staging = os.path.join(work, f"w{index}", "staging")
    shutil.rmtree(staging, ignore_errors=True)
    os.makedirs(staging)
    os.makedirs(source, exist_ok=True)
    archive = subprocess.Popen(["git", "-C", tree, "archive", "HEAD"], stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", staging], stdin=archive.stdout, check=True)
    archive.wait()
    sync(staging, source)
    shutil.rmtree(staging)
    # The standard library's checks of its indices, as in the sanitizer
    # build of the tests: an index a mutant puts past a table's end stops
    # the program there instead of reading on unnoticed.
    subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Debug",
                    "-DTREEMAP_BENCHMARKS=OFF", "-DTREEMAP_HARDENING=OFF",
                    "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS"],
                   stdout=subprocess.DEVNULL, check=True)
    if run(["cmake", "--build", build, "-j", "2"]) != 0:
        raise SystemExit(f"worker {index}: the unmutated tree does not build")
    return source, build


def worker(arguments):
    index, tree, work, mutants, results = arguments
    source, build = prepare(tree, work, index)
    env_note = os.path.join(work, f"w{index}", "log")
    whole = whole_program_tests(source)
    baseline = fingerprints(build)
    # What fails without a mutant is left out of every run.
    filters = {}
    for program in sorted(name for name in baseline if name.endswith("_tests")):
        if program == "window_tests":
            continue
        failing = failing_tests(program, build)
        if failing is None:
            raise SystemExit(f"worker {index}: {program} does not end without a mutant")
        filters[program] = "-" + ":".join(["GraphicsWindow.*"] + failing)
        if failing:
            with open(env_note, "a") as note:
                note.write(f"left out, failing without a mutant: {program} {' '.join(failing)}\n")
    window_left_out = set()
    for script in window_scripts(WINDOW_SIDE[0], {}, source):
        if run_window_script(script, build, work) != 0:
            window_left_out.add(os.path.basename(script))
    if window_left_out:
        with open(env_note, "a") as note:
            note.write(f"left out, failing without a mutant: {' '.join(sorted(window_left_out))}\n")
    for site in mutants:
        path, number, op, column, line, mutated = site
        file = os.path.join(source, path)
        with open(file, encoding="utf-8", errors="surrogateescape") as f:
            original = f.read()
        lines = original.split("\n")
        assert lines[number - 1] == line
        lines[number - 1] = mutated
        with open(file, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write("\n".join(lines))
        started = time.time()
        status = "survived"
        if run(["cmake", "--build", build, "-j", "2"], timeout=900) != 0:
            status = "stillborn"
        else:
            now = fingerprints(build)
            changed = {name for name, value in now.items() if baseline.get(name) != value}
            if not changed:
                status = "same-build"
            for program in test_programs(path, changed, whole) if changed else []:
                code = run([os.path.join(build, "tests", program), "--gtest_brief=1",
                            "--gtest_filter=" + filters[program]],
                           cwd=os.path.join(build, "tests"), timeout=600)
                if code != 0:
                    status = "killed"
                    break
            if status == "survived":
                for script in window_scripts(path, changed, source):
                    if os.path.basename(script) in window_left_out:
                        continue
                    if run_window_script(script, build, work) != 0:
                        status = "killed"
                        break
        with open(file, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(original)
        results.put((mutant_id(site), status, path, number, op, line.strip(), mutated.strip(),
                     round(time.time() - started)))
        with open(env_note, "a") as note:
            note.write(f"{status} {path}:{number} {op}\n")
    results.put(None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tree", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=150)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--out", required=True)
    parser.add_argument("--equivalent", required=True)
    parser.add_argument("--ids", help="a file of mutant ids, one a line: those alone are run")
    options = parser.parse_args()

    equivalent = set()
    if os.path.exists(options.equivalent):
        with open(options.equivalent) as f:
            for entry in f:
                entry = entry.split("#")[0].strip()
                if entry:
                    equivalent.add(entry)
    everything = sites(options.tree)
    if options.ids:
        # The mutants of an earlier report again, on the tree as it is now:
        # those whose line has gone are named and left out.
        with open(options.ids) as f:
            wanted = [entry.split("#")[0].strip() for entry in f]
        wanted = [entry for entry in wanted if entry]
        by_id = {mutant_id(site): site for site in everything}
        chosen = [by_id[entry] for entry in wanted if entry in by_id]
        for entry in wanted:
            if entry not in by_id:
                print(f"gone from the tree: {entry}", flush=True)
        print(f"{len(chosen)} of {len(wanted)} listed mutants, {options.jobs} jobs, "
              f"report in {options.out}/report.txt", flush=True)
    else:
        chosen = random.Random(options.seed).sample(everything,
                                                    min(options.count, len(everything)))
        print(f"{len(everything)} possible mutants, {len(chosen)} chosen with seed {options.seed}, "
              f"{options.jobs} jobs, report in {options.out}/report.txt", flush=True)
    manager = multiprocessing.Manager()
    results = manager.Queue()
    options.jobs = max(1, min(options.jobs, len(chosen)))
    shares = [chosen[i::options.jobs] for i in range(options.jobs)]
    pool = multiprocessing.Pool(options.jobs)
    pool.map_async(worker, [(i, options.tree, options.out, shares[i], results)
                            for i in range(options.jobs)])
    finished = 0
    counts = {"killed": 0, "survived": 0, "stillborn": 0, "equivalent": 0, "same-build": 0}
    survivors = []
    report = open(os.path.join(options.out, "report.txt"), "w")
    while finished < options.jobs:
        result = results.get()
        if result is None:
            finished += 1
            continue
        identity, status, path, number, op, line, mutated, seconds = result
        if status == "survived" and identity in equivalent:
            status = "equivalent"
        counts[status] += 1
        if status == "survived":
            survivors.append(result)
        report.write(f"{status}\t{identity}\t{path}:{number}\t{op}\t{line}\t=>\t{mutated}\t{seconds}s\n")
        report.flush()
        done = sum(counts.values())
        print(f"[{done}/{len(chosen)}] {status} {path}:{number} {op}", flush=True)
    pool.close()
    pool.join()
    changing = counts["killed"] + counts["survived"]
    rate = 100.0 * counts["killed"] / changing if changing else 0.0
    summary = (f"killed {counts['killed']} of {changing} behaviour-changing mutants ({rate:.1f} %); "
               f"{counts['equivalent']} equivalent, {counts['same-build']} that build the same "
               f"programs and tests as without them, {counts['stillborn']} that do not build")
    report.write("# " + summary + "\n")
    for result in survivors:
        report.write(f"# survivor {result[0]} {result[2]}:{result[3]} {result[5]} => {result[6]}\n")
    report.close()
    print(summary)
    for result in survivors:
        print(f"survivor {result[0]} {result[2]}:{result[3]}: {result[5]} => {result[6]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
