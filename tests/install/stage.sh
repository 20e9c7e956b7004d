#!/usr/bin/env bash
# `cmake --install` into a temporary prefix gives the programs, their manual
# pages, the example graphs and the documents, and an installed program
# loads an installed example and draws it into a PNG.
# Usage: stage.sh BUILD_DIR BIN_DIR SOURCE_DIR [CONFIG]
set -euo pipefail
build=$1
bin=$2
config=${4:-}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$stage/root" cmake --install "$build" --prefix /opt/treemap \
  ${config:+--config "$config"} >/dev/null
prefix="$stage/root/opt/treemap"
for program in treemap treemap80 treemap_plain treemap_heat treemap_relief treemap_probe6 \
  treemap_probe3; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not installed"
done
# Every program built is installed, with a page of its own name.
while IFS= read -r built; do
  program=$(basename "$built")
  [ -x "$prefix/bin/$program" ] || fail "$program is built but not installed"
  [ -f "$prefix/share/man/man1/$program.1" ] || fail "$program has no manual page"
done < <(find "$bin" -maxdepth 1 -type f -perm -u+x ! -name '*.so*')
for graph in city_roads food_web company_email module_deps airports les_miserables; do
  [ -f "$prefix/share/treemap/examples/$graph.gra" ] || fail "example $graph is not installed"
done
[ -f "$prefix/share/doc/treemap/README.md" ] || fail "no README"
[ -f "$prefix/share/doc/treemap/docs/pictures/treemap.png" ] || fail "no pictures"

version=$("$prefix/bin/treemap" --version | head -n 1)
[[ "$version" =~ ^treemap\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version says: $version"

# From a folder of its own, with a copy of the installed examples as its
# graph directory, as the manual page's example does.
work="$stage/work"
mkdir -p "$work/graphs"
cp "$prefix"/share/treemap/examples/*.gra "$work/graphs/"
status=0
(cd "$work" && printf 'mcity_roads\n \nc1' |
  env -u TREEMAP_DIR "$prefix/bin/treemap" --headless --dir "$work/graphs" --png roads.png \
    >out 2>err) || status=$?
[ "$status" -eq 0 ] || fail "treemap ended with status $status: $(cat "$work/err")"
grep -q "Graph $work/graphs/city_roads.gra loaded." "$work/out" || fail "the example did not load"
file "$work/roads.png" | grep -q "PNG image data, 640 x 480" || fail "no 640 x 480 PNG"
echo "installed into a prefix: ok"
