#!/usr/bin/env bash
# Makes the example graphs here from their CSV edge lists with treemap_graph,
# replacing the graph files. Usage: make-examples.sh BIN_DIR
set -euo pipefail
bin=${1:?usage: make-examples.sh BIN_DIR}
here=$(cd "$(dirname "$0")" && pwd)

# The edge list NAME.csv saved as NAME.gra, with further import options.
import_graph() {
  local name=$1
  shift
  "$bin/treemap_graph" import "$here/$name.csv" "$here/$name.gra" --force "$@"
}

# Road traffic between the towns around Lyon, thousands of vehicles a day;
# every road is an arc both ways.
import_graph city_roads

# A North Sea food web: each arc from a predator to its prey, weighted by
# the share of the predator's diet in per cent.
import_graph food_web

# A small company's e-mail traffic, messages a week from sender to receiver.
import_graph company_email

# Dependencies of an editor's source modules: how often one module calls
# into another.
import_graph module_deps

# Weekly flights between 48 airports, for treemap80: each airport flies to
# seven or eight others, the later picks tending to fewer flights.
import_graph airports --nodes 80

# What the SDL development package needs of the Debian packages installed on
# a build machine: 207 packages, each arc from a package to one it depends
# on, weighted by the installed size of that one in KiB. The 20 packages
# around libsdl2-dev along its heaviest dependencies make the graph.
import_graph package_deps --keep 20 --around libsdl2-dev

# The characters of Victor Hugo's Les Misérables, for treemap80: an edge for
# two characters who appear in the same chapter, weighted by the chapters
# they share, an arc each way (Knuth's Stanford GraphBase, as networkx ships
# it; make-les-miserables.py writes the CSV).
import_graph les_miserables --undirected --nodes 80
