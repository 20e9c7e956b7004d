#!/usr/bin/env bash
# `cpack -G DEB` gives treemap_VERSION_ARCH.deb with every built program,
# its manual page, the examples and the documents under /usr, and Depends
# on the run-time libraries only.
# Usage: deb.sh BUILD_DIR BIN_DIR SOURCE_DIR [CONFIG]
set -euo pipefail
build=$1
bin=$2
config=${4:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$out" ${config:+-C "$config"}) >"$out/log" 2>&1 ||
  fail "cpack failed: $(cat "$out/log")"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb="$out/treemap_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = treemap ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "the description has no paragraph: $description"

depends=$(field Depends)
# The package names of Depends, without versions, one a line.
needed=$(sed 's/([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n' | awk '{ print $1 }')
for library in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
  grep -qxF -- "$library" <<<"$needed" || fail "Depends lacks $library: $depends"
done
if grep -qE -- '-dev$|^libasan|^libubsan|^libgtest|^libgmock|^libbenchmark' <<<"$needed"; then
  fail "Depends names a build or test library: $depends"
fi

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
has() { grep -qx -- "./usr/$1" <<<"$contents" || fail "the package lacks /usr/$1"; }
while IFS= read -r program; do
  has "bin/$(basename "$program")"
  has "share/man/man1/$(basename "$program").1"
done < <(find "$bin" -maxdepth 1 -type f -perm -u+x ! -name '*.so*')
for graph in city_roads food_web company_email module_deps airports; do
  has "share/treemap/examples/$graph.gra"
done
has share/doc/treemap/README.md
has share/doc/treemap/docs/pictures/treemap.png
if grep -vqE '^\./usr/' <<<"$(grep -v '^\./$' <<<"$contents")"; then
  fail "the package installs outside /usr: $(grep -vE '^\./(usr/.*)?$' <<<"$contents")"
fi
echo "$(basename "$deb"): ok, Depends: $depends"
