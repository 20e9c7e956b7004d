#!/usr/bin/env bash
# Draws the pictures of treemap_probe6 and treemap_probe3 shown in the
# README, with the programs themselves, headless: the example road network
# is loaded from examples/ and drawn from Lyon, its first node.
# Usage: docs/pictures/make_probe_pictures.sh [BUILD_APPS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
apps=${1:-$here/../../build/apps}

for program in treemap_probe6 treemap_probe3; do
  # Load city_roads, any key after loading, RETURN to modify nothing,
  # continue, origin 1; the end of input then ends the view.
  printf 'mcity_roads\n \nc1' |
    "$apps/$program" --dir "$here/../../examples/" --headless --png "$here/$program.png" >/dev/null
done
