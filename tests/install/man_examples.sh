#!/usr/bin/env bash
# Every example of every installed manual page runs as written, in the
# page's order, for a user with a fresh home: the installed programs on the
# PATH, no graph directory yet, no display. The pages name the examples as
# a package installs them, under /usr/share/treemap; here that is the
# temporary prefix. The manual and the README give the same keys for
# loading an example.
# Usage: man_examples.sh BUILD_DIR BIN_DIR SOURCE_DIR [CONFIG]
set -euo pipefail
build=$1
source=$3
config=${4:-}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

prefix="$stage/prefix"
cmake --install "$build" --prefix "$prefix" ${config:+--config "$config"} >/dev/null
man1="$prefix/share/man/man1"

# The literal blocks of a page's EXAMPLES section, as a reader sees them:
# the lines indented deeper than its text, a block ending at a text line.
# Blocks are separated by a line holding only "#".
example_blocks() {
  (cd "$prefix/share/man" && mandoc -Tascii "man1/$1") | sed 's/.\x08//g' |
    awk '/^[A-Z][A-Z ]*$/ { inside = ($0 == "EXAMPLES"); next }
         !inside || /^$/ { next }
         { match($0, /^ */); indent = RLENGTH }
         text == "" || indent <= text { if (code) print "#"; code = 0; text = indent; next }
         { code = 1; print substr($0, text + 1) }
         END { if (code) print "#" }'
}

for page in "$man1"/*.1; do
  [ -L "$page" ] && continue
  name=$(basename "$page")
  home="$stage/home-$name"
  mkdir -p "$home/work"
  blocks=$(example_blocks "$name")
  [ -n "$blocks" ] || fail "$name has no examples"
  count=0
  block=""
  while IFS= read -r line; do
    if [ "$line" != "#" ]; then
      block+="${line//\/usr\/share\/treemap/$prefix/share/treemap}"$'\n'
      continue
    fi
    count=$((count + 1))
    if ! (cd "$home/work" && env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$home" \
      bash -euo pipefail -c "$block" </dev/null >"$stage/out" 2>"$stage/err"); then
      fail "$name, example $count, ended with an error: $(cat "$stage/err")"$'\n'"$block"
    fi
    block=""
  done <<<"$blocks"
  echo "$name: $count examples ran"
done

# What the examples leave behind shows that they did what they say.
for picture in "$stage/home-treemap.1/work/roads.png" "$stage/home-treemap.1/work/heat3.svg" \
  "$stage/home-treemap_graph.1/work/roads.png" "$stage/home-treemap_graph.1/work/roads.svg"; do
  [ -s "$picture" ] || fail "no $(basename "$picture") from the examples of $(basename "$(dirname "$(dirname "$picture")")" | sed 's/^home-//')"
done
[ -f "$stage/home-treemap.1/.local/share/treemap/city_roads.gra" ] ||
  fail "treemap.1's examples did not copy the examples into the graph directory"

keys="M, city_roads, RETURN, any key, RETURN, C and 1"
grep -qF "$keys" "$source/README.md" || fail "README.md does not give the keys: $keys"
(cd "$prefix/share/man" && mandoc -Tascii man1/treemap.1) | sed 's/.\x08//g' | tr -s ' \n' ' ' |
  grep -qF "$keys" || fail "treemap.1 does not give the keys: $keys"

[ "$failures" -eq 0 ]
