#!/usr/bin/env bash
# Draws the pictures of treemap, treemap80 and treemap_plain shown in the
# README, with the programs themselves, headless: a graph of six cities is
# typed at the console, not saved, and drawn from Paris.
# Usage: docs/pictures/make_partition_pictures.sh [BUILD_APPS_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
apps=${1:-$here/../../build/apps}
graphs=$(mktemp -d)
trap 'rm -rf "$graphs"' EXIT

session() {
  printf 'n6\nParis\nLyon\nNice\nLille\nBrest\nDijon\nn'
  printf 'Lyon\n5\nLille\n3\nBrest\n2\nNice\n1\n\n'
  printf 'Nice\n4\nDijon\n3\nParis\n2\n\n'
  printf 'Lyon\n3\nParis\n1\n\n'
  printf 'Paris\n4\nBrest\n1\n\n'
  printf 'Paris\n2\nLille\n1\n\n'
  printf 'Lyon\n3\nParis\n2\n\n'
  printf 'nc1k'
}

for program in treemap treemap80 treemap_plain; do
  session | "$apps/$program" --dir "$graphs/" --headless --png "$here/$program.png" >/dev/null
done
