#!/usr/bin/env bash
# Draws the README's pictures of the options that explain a picture with
# the programs themselves, in batch runs: the example road network seen
# from Lyon, and the characters of Les Misérables seen from Valjean.
# Usage: docs/pictures/make_explaining_pictures.sh [BUILD_APPS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
apps=${1:-$here/../../build/apps}

draw() {
  local picture=$1 program=$2
  shift 2
  "$apps/$program" --headless --dir "$here/../../examples/" --graph city_roads --origin Lyon \
    "$@" --png "$here/$picture.png" >/dev/null
}
# The same with another graph and origin: draw_graph PICTURE GRAPH ORIGIN PROGRAM OPTIONS...
draw_graph() {
  local picture=$1 graph=$2 origin=$3 program=$4
  shift 4
  "$apps/$program" --headless --dir "$here/../../examples/" --graph "$graph" --origin "$origin" \
    "$@" --png "$here/$picture.png" >/dev/null
}
draw legend treemap --legend
draw labels-fit treemap --labels fit
draw plain-labels-fit treemap_plain --labels fit --legend
draw probe-legend treemap_probe6 --legend
draw heat-key treemap_heat --key
draw palette-cividis treemap_heat --key --palette cividis
draw relief-fit treemap_relief --fit
draw relief-key treemap_relief --key
draw relief-fit-key treemap_relief --fit --key
draw returns-dim treemap --returns dim
draw_graph legible-80 les_miserables Valjean treemap80 --legend --labels fit --palette distinct
