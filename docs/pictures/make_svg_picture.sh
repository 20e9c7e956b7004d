#!/usr/bin/env bash
# Draws the SVG picture shown in the README with treemap itself, in one
# batch run: the example road network seen from Grenoble.
# Usage: docs/pictures/make_svg_picture.sh [BUILD_APPS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
apps=${1:-$here/../../build/apps}

"$apps/treemap" --headless --dir "$here/../../examples/" --graph city_roads --origin Grenoble \
  --svg "$here/treemap.svg" >/dev/null
