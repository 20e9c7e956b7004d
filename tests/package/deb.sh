#!/usr/bin/env bash
# `cpack -G DEB` gives treemap_VERSION_ARCH.deb with every built program,
# its manual page, the examples and the documents under /usr, and Depends
# on the run-time libraries only. Made twice with one SOURCE_DATE_EPOCH it
# is the same bytes. lintian finds no error, warning or pedantic tag in it,
# mandoc none in its pages, and in a root of its own it installs, runs, and
# is removed and purged without a trace.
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

# The time stamps of a package are those of SOURCE_DATE_EPOCH when it is
# set: here that of the last commit, or a fixed one outside git.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$3" log -1 --format=%ct 2>/dev/null || echo 1767225600)}
export SOURCE_DATE_EPOCH
pack() { (cd "$build" && cpack -G DEB -B "$1" ${config:+-C "$config"}) >"$out/log" 2>&1 ||
  fail "cpack failed: $(cat "$out/log")"; }
pack "$out"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
deb="$out/treemap_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$out")"
pack "$out/again"
cmp -s "$deb" "$out/again/$(basename "$deb")" ||
  fail "two builds with SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH differ: $(cmp "$deb" "$out/again/$(basename "$deb")")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = treemap ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "the description has no paragraph: $description"

depends=$(field Depends)
# The package names of Depends, without versions, one a line.
needed=$(sed 's/([^)]*)//g; s/|/,/g' <<<"$depends" | tr ',' '\n' | awk '{ print $1 }')
for library in libc6 libstdc++6 libsdl2-2.0-0 libdeflate0; do
  grep -qxF -- "$library" <<<"$needed" || fail "Depends lacks $library: $depends"
done
if grep -qE -- '-dev$|^libasan|^libubsan|^libgtest|^libgmock|^libbenchmark' <<<"$needed"; then
  fail "Depends names a build or test library: $depends"
fi

# The completion is no use without bash-completion, and nothing else needs it.
[ "$(field Recommends)" = bash-completion ] || fail "Recommends: $(field Recommends)"

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
has() { grep -qx -- "./usr/$1" <<<"$contents" || fail "the package lacks /usr/$1"; }
while IFS= read -r program; do
  has "bin/$(basename "$program")"
  has "share/man/man1/$(basename "$program").1.gz"
  has "share/bash-completion/completions/$(basename "$program")"
done < <(find "$bin" -maxdepth 1 -type f -perm -u+x ! -name '*.so*')
for graph in city_roads food_web company_email module_deps airports package_deps les_miserables; do
  has "share/treemap/examples/$graph.gra"
done
has share/doc/treemap/README.md
has share/doc/treemap/docs/pictures/treemap.png
has share/doc/treemap/copyright
has share/doc/treemap/changelog.gz
has share/applications/treemap.desktop
has share/mime/packages/treemap.xml
# The window module is private to the programs, in the multiarch folder
# that the dynamic linker's cache leaves alone.
if [ -n "$(find "$build" -name libtreemap-window.so -print -quit)" ]; then
  has "lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/treemap/libtreemap-window.so"
fi
if grep -vqE '^\./usr/' <<<"$(grep -v '^\./$' <<<"$contents")"; then
  fail "the package installs outside /usr: $(grep -vE '^\./(usr/.*)?$' <<<"$contents")"
fi

# The package's own files: the licence in Debian's machine-readable form,
# a changelog whose latest entry is this version, and no maintainer
# scripts (the window module is a private library: no ldconfig).
unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
head -n 1 "$unpacked/usr/share/doc/treemap/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
latest=$(zcat "$unpacked/usr/share/doc/treemap/changelog.gz" | head -n 1)
[[ "$latest" == "treemap ($version) "* ]] || fail "the changelog starts with: $latest"
# Every page, as installed, lint-clean; only whether the pages it refers to
# are in this machine's mandoc database depends on the machine.
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  [ -L "$page" ] && continue
  lint=$(mandoc -Tlint "$page" 2>&1 | grep -vE 'referenced manual not found|mandoc\.db' || true)
  [ -z "$lint" ] || fail "mandoc -Tlint $(basename "$page"): $lint"
done
# The desktop entry is valid, and in a data folder that holds only the
# package's MIME type and entry, treemap is what opens a graph file.
command -v desktop-file-validate >/dev/null ||
  fail "desktop-file-validate is missing (Debian: desktop-file-utils)"
desktop-file-validate "$unpacked/usr/share/applications/treemap.desktop" >"$out/desktop" 2>&1 ||
  fail "desktop-file-validate: $(cat "$out/desktop")"
[ ! -s "$out/desktop" ] || fail "desktop-file-validate: $(cat "$out/desktop")"
share="$out/share"
mkdir -p "$share" "$out/home/.config" "$out/home/.local/share"
cp -r "$unpacked/usr/share/applications" "$unpacked/usr/share/mime" "$share/"
update-mime-database "$share/mime" >"$out/mime" 2>&1 || fail "update-mime-database: $(cat "$out/mime")"
update-desktop-database "$share/applications" >"$out/mime" 2>&1 ||
  fail "update-desktop-database: $(cat "$out/mime")"
grep -qx 'application/x-treemap-graph' "$share/mime/types" || fail "the MIME type is not registered"
default=$(env -i PATH="$PATH" HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" \
  XDG_CONFIG_DIRS="$out/home/.config" XDG_DATA_HOME="$out/home/.local/share" XDG_DATA_DIRS="$share" \
  xdg-mime query default application/x-treemap-graph 2>&1) || fail "xdg-mime: $default"
[ "$default" = treemap.desktop ] || fail "xdg-mime query default application/x-treemap-graph: $default"
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'inst$|rm$' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"

command -v lintian >/dev/null || fail "lintian is missing (Debian: lintian)"
lintian --pedantic --fail-on error,warning,pedantic "$deb" >"$out/lintian" 2>&1 ||
  fail "lintian: $(cat "$out/lintian")"
# The hardening that lintian reports only as information: bind-now, PIE
# and read-only relocations in every program. Its count of fortified calls
# is left out, since it depends on how much the compiler can fortify.
lintian --pedantic -I "$deb" >"$out/lintian-info" 2>&1 || true
if grep -E 'hardening-no-(bindnow|pie|relro) \[usr/bin/' "$out/lintian-info"; then
  fail "programs built without hardening"
fi

# Installed into an empty root, whose dpkg knows none of the libraries: the
# programs still run with the machine's libraries, from the root's folders.
root="$out/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status"
rootDpkg() { dpkg --root="$root" --log=/dev/null --force-depends "$@" >>"$out/dpkg" 2>&1; }
# What is in the root besides dpkg's own records.
ours() { find "$root" -mindepth 1 ! -path "$root/var" ! -path "$root/var/lib" ! -path "$root/var/lib/dpkg*"; }
for removal in --remove --purge; do
  rootDpkg --install "$deb" || fail "dpkg --install: $(cat "$out/dpkg")"
  picture="$out/roads.png"
  printf 'mcity_roads\n \nc1' | env -u TREEMAP_DIR "$root/usr/bin/treemap" --headless \
    --dir "$root/usr/share/treemap/examples" --png "$picture" >/dev/null 2>"$out/err" ||
    fail "the installed treemap failed: $(cat "$out/err")"
  file "$picture" | grep -q "PNG image data, 640 x 480" || fail "the installed treemap drew no PNG"
  rootDpkg "$removal" treemap || fail "dpkg $removal: $(cat "$out/dpkg")"
  left=$(ours)
  [ -z "$left" ] || fail "dpkg $removal left: $left"
  state=$({ dpkg --root="$root" -s treemap 2>/dev/null || true; } | sed -n 's/^Status: //p')
  [ -z "$state" ] || [ "$state" = "deinstall ok not-installed" ] ||
    fail "after dpkg $removal the package is in state: $state"
done

echo "$(basename "$deb"): ok, lintian clean, installs and leaves nothing; Depends: $depends"
