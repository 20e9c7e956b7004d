#!/usr/bin/env python3
"""Times treemap_graph's readers against networkx reading the same files.

For 1e4, 1e5 and 1e6 edges it writes one random graph as a CSV edge list,
as node-link JSON and as DOT, imports each with
`treemap_graph import FILE g --keep 80 --around n1` and has networkx read
it (read_weighted_edgelist, node_link_graph, and pydot's read_dot, the
last only up to PYDOT_MOST edges: it takes minutes beyond). Each time is
the least and the median of ROUNDS runs, in seconds, and the memory the
median peak (MB, maximum resident size from /usr/bin/time, as VmHWM); the
rounds take the commands in turn, so that a change in the machine's load
touches all of them alike. The last columns compare each format's median
with the CSV's of the same graph, in time and in memory. The 1e7 file
(208 MB, about 2 million distinct nodes) is larger than a graph is read
from whole: with --keep its names are held and its arcs are not.

Usage: bench/reader_figures.py [BIN_DIR] [ROUNDS]
  BIN_DIR  the built programs (default: build/apps, a Release build)
  ROUNDS   runs of each command (default 3)
The peer is Debian's networkx (python3-networkx, python3-pydot) under
/usr/bin/python3.
"""

import os
import random
import statistics
import subprocess
import sys
import tempfile

SIZES = [10_000, 100_000, 1_000_000]
# Read as CSV alone, by treemap_graph alone.
CSV_ONLY = [10_000_000]
PYDOT_MOST = 10_000
PEER_PYTHON = "/usr/bin/python3"

PEER = {
    "csv": "import networkx as nx, sys\n"
           "nx.read_weighted_edgelist(sys.argv[1], delimiter=',', create_using=nx.DiGraph,"
           " comments='source')\n",
    "json": "import json, networkx as nx, sys\n"
            "nx.node_link_graph(json.load(open(sys.argv[1])))\n",
    "dot": "import networkx as nx, sys\nnx.nx_pydot.read_dot(sys.argv[1])\n",
}


def write_graph(folder, edges, formats=("csv", "json", "dot")):
    """One random graph of `edges` arcs over edges / 5 nodes, in those formats."""
    rng = random.Random(edges)
    nodes = max(edges // 5, 2)
    arcs = [(rng.randrange(nodes) + 1, rng.randrange(nodes) + 1, rng.randrange(1, 1000))
            for _ in range(edges)]
    paths = {f: os.path.join(folder, f"g{edges}.{f}") for f in formats}
    with open(paths["csv"], "w") as out:
        out.write("source,target,weight\n")
        out.writelines(f"n{a},n{b},{w}\n" for a, b, w in arcs)
    if "json" not in paths:
        return paths
    with open(paths["json"], "w") as out:
        out.write('{"directed": true, "nodes": [\n')
        out.write(",\n".join(f'{{"id": "n{i}"}}' for i in range(1, nodes + 1)))
        out.write('],\n"links": [\n')
        out.write(",\n".join(f'{{"source": "n{a}", "target": "n{b}", "weight": {w}}}'
                             for a, b, w in arcs))
        out.write("]}\n")
    with open(paths["dot"], "w") as out:
        out.write("digraph g {\n")
        out.writelines(f"  n{i};\n" for i in range(1, nodes + 1))
        out.writelines(f"  n{a} -> n{b} [weight={w}];\n" for a, b, w in arcs)
        out.write("}\n")
    return paths


def timed(command):
    """Seconds and peak megabytes of one run; None when it failed."""
    result = subprocess.run(["/usr/bin/time", "-f", "%e %M"] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        return None
    seconds, kilobytes = result.stderr.strip().splitlines()[-1].split()
    return float(seconds), int(kilobytes) / 1024


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bin_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "apps")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    tool = os.path.join(bin_dir, "treemap_graph")
    if not os.access(tool, os.X_OK):
        sys.exit(f"reader_figures.py: no program {tool} (build first)")
    if not os.access("/usr/bin/time", os.X_OK):
        sys.exit("reader_figures.py: /usr/bin/time is missing (Debian: time)")
    with tempfile.TemporaryDirectory() as folder:
        peers = {}
        for fmt, code in PEER.items():
            peers[fmt] = os.path.join(folder, f"peer_{fmt}.py")
            with open(peers[fmt], "w") as out:
                out.write(code)
        print(f"{'edges':>9} {'format':>6} {'treemap_graph (least/median)':>28}"
              f" {'networkx (least/median)':>28} {'ratio':>7} {'vs csv':>7} {'memory':>7}")
        for edges in SIZES + CSV_ONLY:
            paths = write_graph(folder, edges, ("csv",) if edges in CSV_ONLY else
                                ("csv", "json", "dot"))
            commands = {}
            for fmt, path in paths.items():
                commands[(fmt, "ours")] = [tool, "import", path, "g", "--keep", "80",
                                           "--around", "n1", "--force", "--dir", folder]
                if edges not in CSV_ONLY and (fmt != "dot" or edges <= PYDOT_MOST):
                    commands[(fmt, "peer")] = [PEER_PYTHON, peers[fmt], path]
            runs = {key: [] for key in commands}
            for _ in range(rounds):
                for key, command in commands.items():
                    figure = timed(command)
                    if figure:
                        runs[key].append(figure)

            def median(key):
                if not runs.get(key):
                    return None
                return (statistics.median(s for s, _ in runs[key]),
                        statistics.median(m for _, m in runs[key]),
                        min(s for s, _ in runs[key]))

            csv = median(("csv", "ours"))
            for fmt in paths:
                ours, peer = median((fmt, "ours")), median((fmt, "peer"))
                shown = (lambda f: f"{f[2]:7.3f}/{f[0]:7.3f} s {f[1]:6.0f} MB" if f
                         else f"{'n/a':>28}")
                ratio = f"{peer[0] / ours[0]:6.1f}x" if ours and peer and ours[0] > 0 else "    n/a"
                versus = f"{ours[0] / csv[0]:6.2f}x" if ours and csv and csv[0] > 0 else "    n/a"
                memory = f"{ours[1] / csv[1]:6.2f}x" if ours and csv and csv[1] > 0 else "    n/a"
                print(f"{edges:>9} {fmt:>6} {shown(ours)} {shown(peer)} {ratio} {versus} {memory}",
                      flush=True)


if __name__ == "__main__":
    main()
