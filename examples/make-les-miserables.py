#!/usr/bin/python3
"""Writes les_miserables.csv: the co-appearances of the characters of Victor
Hugo's Les Misérables, from Knuth's Stanford GraphBase as networkx ships it
(Debian's python3-networkx, nx.les_miserables_graph()).

Each edge is a pair of characters who appear together in a chapter, weighted
by the number of such chapters; the import makes it an arc each way
(make-examples.sh). Valjean's edges come first, heaviest first, so that he is
node 1 and his companions follow; the rest keep networkx's order.
Usage: make-les-miserables.py [OUT.csv]
"""
import csv
import sys

import networkx as nx


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "les_miserables.csv"
    graph = nx.les_miserables_graph()
    first = sorted(graph.edges("Valjean", data="weight"), key=lambda e: (-e[2], e[1]))
    rest = [e for e in graph.edges(data="weight") if "Valjean" not in e[:2]]
    with open(out, "w", newline="", encoding="utf-8") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(["source", "target", "weight"])
        for source, target, weight in first + rest:
            writer.writerow([source, target, weight])


if __name__ == "__main__":
    main()
