#!/usr/bin/env bash
# Draws the pictures of treemap_heat and treemap_relief shown in the README,
# with the programs themselves, headless: the shipped graph company_email is
# loaded, left unchanged, and drawn from node 1 (the CEO).
# Usage: docs/pictures/make_cellmap_pictures.sh [BUILD_APPS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
apps=${1:-$here/../../build/apps}
graphs=$(mktemp -d)
trap 'rm -rf "$graphs"' EXIT
cp "$here/../../examples/company_email.gra" "$graphs/"

for program in treemap_heat treemap_relief; do
  printf 'mcompany_email\nk\nc1k' |
    "$apps/$program" --dir "$graphs/" --headless --png "$here/$program.png" >/dev/null
done
