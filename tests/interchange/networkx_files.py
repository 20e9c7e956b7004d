#!/usr/bin/env python3
"""Files as networkx and pandas write them by default, made here and now,
each imported by treemap_graph without flags, or with the one flag its
message names, must give the graph that networkx holds: the same names,
arcs and weights. networkx must read what treemap_graph writes as GraphML
and GML back to the same graph, and CSV -> GraphML -> CSV and GML -> JSON
must come back byte for byte.

Usage: networkx_files.py BIN_DIR. Exits 77 (skipped) without networkx,
pandas or numpy."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import networkx as nx
    import numpy
    import pandas  # noqa: F401  (to_pandas_* need it)
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

TOOL = os.path.abspath(os.path.join(sys.argv[1], "treemap_graph"))
WORK = tempfile.mkdtemp(prefix="treemap-networkx-")
GRAPHS = os.path.join(WORK, "graphs")
os.mkdir(GRAPHS)
failures = []


def tool(*arguments, stdin=None):
    run = subprocess.run([TOOL, *arguments, "--dir", GRAPHS], input=stdin, capture_output=True,
                         text=True, cwd=WORK, check=False)
    return run.returncode, run.stdout, run.stderr


def work_file(name):
    return os.path.join(WORK, name)


def ours(name):
    """The graph NAME as (names, {(from, to): weight}) by its JSON export."""
    status, out, err = tool("export", name, "--format", "json")
    assert status == 0, err
    data = json.loads(out)
    names = {}
    for node in data["nodes"]:
        names[node["id"]] = str(node.get("name", node["id"]))
    arcs = {(names[l["source"]], names[l["target"]]): float(l["weight"]) for l in data["links"]}
    return sorted(names.values()), arcs


def held(graph, weighted=True):
    """What networkx holds: every edge an arc each way when undirected, of
    its weight (1 without one), arcs of weight 0 left out as no arc."""
    arcs = {}
    for u, v, data in graph.edges(data=True):
        weight = float(data.get("weight", 1)) if weighted else 1.0
        if weight == 0:
            continue
        arcs[(str(u), str(v))] = weight
        if not graph.is_directed():
            arcs[(str(v), str(u))] = weight
    return sorted(str(n) for n in graph.nodes), arcs


def same(shown, got, expected):
    names, arcs = got
    want_names, want_arcs = expected
    if names != want_names:
        failures.append(f"{shown}: nodes {names} instead of {want_names}")
    elif arcs.keys() != want_arcs.keys():
        failures.append(f"{shown}: arcs {sorted(set(arcs) ^ set(want_arcs))[:5]} differ")
    else:
        for arc, weight in want_arcs.items():
            if abs(arcs[arc] - weight) > 1e-6 * max(1.0, abs(weight)):
                failures.append(f"{shown}: arc {arc} weighs {arcs[arc]}, not {weight}")
                break


def imports(shown, file, expected, flag=None):
    """Imports FILE without flags; when FLAG is given, the first import
    must name it, and the one with it must give the graph."""
    name = f"g{len(os.listdir(GRAPHS))}"
    status, _, err = tool("import", file, name)
    if flag is not None:
        if flag not in err:
            failures.append(f"{shown}: the message does not name {flag}: {err.strip()}")
            return
        if status == 0:
            os.remove(os.path.join(GRAPHS, name + ".gra"))
        status, _, err = tool("import", file, name, *flag.split())
    if status != 0:
        failures.append(f"{shown}: status {status}: {err.strip()}")
        return
    same(shown, ours(name), expected)


# A directed weighted graph whose names the blank-separated lists can
# hold, and the karate club: undirected, numbered, weighted.
roads = nx.DiGraph()
for u, v, w in [("Lyon", "Vienne", 95), ("Lyon", "Macon", 60), ("Macon", "Chalon", 52.5),
                ("Vienne", "Valence", 0.75), ("Valence", "Lyon", 4), ("Chalon", "Dijon", 69)]:
    roads.add_edge(u, v, weight=w)
karate = nx.karate_club_graph()
# Names that only the structured formats carry.
accents = nx.relabel_nodes(roads, {"Lyon": "Saint-\u00c9tienne", "Macon": "Le Puy"})

nx.write_edgelist(roads, work_file("roads.edgelist"))
imports("write_edgelist", work_file("roads.edgelist"), held(roads))
nx.write_edgelist(roads, work_file("plain.edgelist"), data=False)
imports("write_edgelist data=False", work_file("plain.edgelist"), held(roads, weighted=False))
nx.write_weighted_edgelist(roads, work_file("weighted.edgelist"))
imports("write_weighted_edgelist", work_file("weighted.edgelist"), held(roads))
nx.write_edgelist(karate, work_file("karate.edgelist"))
imports("write_edgelist undirected", work_file("karate.edgelist"), held(karate), "--undirected")

edges = nx.to_pandas_edgelist(roads)
edges.to_csv(work_file("index.csv"))
imports("to_csv()", work_file("index.csv"), held(roads))
edges.to_csv(work_file("noindex.csv"), index=False)
imports("to_csv(index=False)", work_file("noindex.csv"), held(roads))
nx.to_pandas_adjacency(roads).to_csv(work_file("adjacency.csv"))
imports("to_pandas_adjacency().to_csv()", work_file("adjacency.csv"), held(roads))

numbered = nx.relabel_nodes(roads, {n: str(i + 1) for i, n in enumerate(roads.nodes)})
numpy.savetxt(work_file("matrix.csv"), nx.to_numpy_array(roads), delimiter=",")
imports("numpy.savetxt delimiter=','", work_file("matrix.csv"), held(numbered))
numpy.savetxt(work_file("matrix.txt"), nx.to_numpy_array(roads))
imports("numpy.savetxt", work_file("matrix.txt"), held(numbered), "--format matrix")

nx.write_adjlist(roads, work_file("roads.adjlist"))
imports("write_adjlist", work_file("roads.adjlist"), held(roads, weighted=False))

for graph, shown in [(accents, "directed"), (karate, "undirected")]:
    nx.write_gml(graph, work_file(f"{shown}.gml"))
    imports(f"write_gml {shown}", work_file(f"{shown}.gml"), held(graph))
    nx.write_graphml(graph, work_file(f"{shown}.graphml"))
    imports(f"write_graphml {shown}", work_file(f"{shown}.graphml"), held(graph))
    with open(work_file(f"{shown}.json"), "w", encoding="utf-8") as out:
        json.dump(nx.node_link_data(graph), out)
    imports(f"node-link JSON {shown}", work_file(f"{shown}.json"), held(graph))

try:
    nx.drawing.nx_pydot.write_dot(accents, work_file("accents.dot"))
    imports("write_dot", work_file("accents.dot"), held(accents))
except ImportError:
    print("write_dot skipped: no pydot")

# What we write, networkx reads back to the same graph.
status, _, err = tool("import", work_file("directed.gml"), "back")
assert status == 0, err
for form, read in [("graphml", nx.read_graphml), ("gml", nx.read_gml)]:
    file = work_file(f"ours.{form}")
    status, _, err = tool("export", "back", "-o", file)
    if status != 0:
        failures.append(f"export {form}: {err.strip()}")
        continue
    same(f"networkx reads our {form}", held(read(file)), held(accents))


# Two nodes of one name, and one whose name is the label that would tell
# them apart: networkx wants unique labels, and our reader gives back the
# names.
with open(work_file("twins.gml"), "w", encoding="utf-8") as out:
    out.write('graph [\n  directed 1\n'
              '  node [ id 0 label "Paris" ]\n  node [ id 1 label "Paris" ]\n'
              '  node [ id 2 label "Paris (2)" ]\n'
              '  edge [ source 0 target 1 weight 2 ]\n  edge [ source 1 target 2 weight 3 ]\n]\n')
status, _, err = tool("import", work_file("twins.gml"), "twins")
assert status == 0, err
status, _, err = tool("export", "twins", "-o", work_file("twins-ours.gml"))
assert status == 0, err
try:
    twins = nx.read_gml(work_file("twins-ours.gml"))
    if sorted(twins.nodes) != ["Paris", "Paris (2)", "Paris (3)"] or \
            [twins.nodes[n].get("nodename") for n in ("Paris", "Paris (3)")] != [None, "Paris"]:
        failures.append(f"networkx reads our twins as {dict(twins.nodes(data=True))}")
    elif sorted((u, v, d["weight"]) for u, v, d in twins.edges(data=True)) != \
            [("Paris", "Paris (3)", 2), ("Paris (3)", "Paris (2)", 3)]:
        failures.append(f"networkx reads our twins' arcs as {list(twins.edges(data=True))}")
except nx.NetworkXError as refused:
    failures.append(f"networkx refuses our GML of twins: {refused}")
status, _, err = tool("import", work_file("twins-ours.gml"), "twins-back")
assert status == 0, err
with open(os.path.join(GRAPHS, "twins.gra"), "rb") as a, \
        open(os.path.join(GRAPHS, "twins-back.gra"), "rb") as b:
    if a.read() != b.read():
        failures.append("our GML of twins does not import to the same graph file")

def round_trip(shown, first, middle, last):
    """Imports FIRST, exports it as MIDDLE, imports that, exports it as
    LAST: the two graph files and the two LAST texts are the same."""
    tool("import", work_file(first), "one", "--force")
    tool("export", "one", "-o", work_file("trip." + middle))
    status, _, err = tool("import", work_file("trip." + middle), "two", "--force")
    if status != 0:
        failures.append(f"{shown}: {err.strip()}")
        return
    texts = [tool("export", name, "--format", last)[1] for name in ("one", "two")]
    with open(os.path.join(GRAPHS, "one.gra"), "rb") as a, \
            open(os.path.join(GRAPHS, "two.gra"), "rb") as b:
        if a.read() != b.read() or texts[0] != texts[1]:
            failures.append(f"{shown}: the graph changed on the way")


round_trip("CSV -> GraphML -> CSV", "noindex.csv", "graphml", "csv")
round_trip("GML -> JSON", "directed.gml", "json", "json")

shutil.rmtree(WORK)
for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("networkx's and pandas' files import as networkx holds them")
