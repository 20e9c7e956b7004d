#!/usr/bin/env bash
# The README's build line installs exactly the build group of
# scripts/packages.sh, and the installed README is a user's: every picture
# or page it links is installed beside it, and it tells nothing that only
# the source tree has (./run, ./test, the build tree, the CI).
# Usage: readme.sh BUILD_DIR BIN_DIR SOURCE_DIR [CONFIG]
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

# shellcheck source=../../scripts/packages.sh
. "$source/scripts/packages.sh"
listed=$(grep -m 1 -E '^ +sudo apt-get install ' "$source/README.md" | sed 's/.*apt-get install //')
[ -n "$listed" ] || fail "README.md has no apt-get install line"
want=$(printf '%s\n' "${TREEMAP_BUILD_PACKAGES[@]}" | sort)
got=$(tr ' ' '\n' <<<"$listed" | grep -v '^$' | sort)
[ "$got" = "$want" ] || fail "README.md's build needs differ from scripts/packages.sh:
$(diff <(echo "$got") <(echo "$want") | grep '^[<>]')"

cmake --install "$build" --prefix "$stage" ${config:+--config "$config"} >/dev/null
doc="$stage/share/doc/treemap"
readme="$doc/README.md"
[ -f "$readme" ] || fail "no README installed"
# Links and pictures without a scheme lead to files of the installation.
while IFS= read -r target; do
  [[ $target == *://* || $target == "#"* ]] && continue
  [ -e "$doc/${target%%#*}" ] || fail "the installed README links $target, which is not installed"
done < <(grep -oE '\]\([^)]+\)' "$readme" | sed 's/^](//; s/)$//')
for developerOnly in './run' './test' 'build/apps' 'build-test' '.ci/run' 'source tree -->'; do
  if grep -qF -- "$developerOnly" "$readme"; then
    fail "the installed README mentions $developerOnly: $(grep -nF -- "$developerOnly" "$readme" | head -n 3)"
  fi
done
# What stays is still the user's whole guide.
for section in '## Options' '## Batch pictures' '## Graph directory' '## Example graphs' \
  '## What is installed' '## Graphs from CSV, DOT, JSON, GML and GraphML'; do
  grep -qxF -- "$section" "$readme" || fail "the installed README lacks $section"
done

[ "$failures" -eq 0 ]
echo "README: build needs in step, installed copy self-contained"
