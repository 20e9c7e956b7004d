#!/usr/bin/env bash
# Every installed program has a manual page, the page is clean roff, and it
# documents every option that the program's --help lists, and none that
# no program of the page takes.
# Usage: man_pages.sh BUILD_DIR BIN_DIR SOURCE_DIR [CONFIG]
set -euo pipefail
build=$1
config=${4:-}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$stage" ${config:+--config "$config"} >/dev/null
man1="$stage/share/man/man1"

# The page as a reader sees it, without the overstrikes of bold and
# underline.
render() { (cd "$stage/share/man" && mandoc -Tascii "man1/$1") | sed 's/.\x08//g'; }

# The options of a --help text or of a page's OPTIONS section, one a line.
options_in() { grep -o -- '--[a-z][a-z0-9-]*' | sort -u; }

programs=$(ls "$stage/bin")
declare -A offered described_on
[ -n "$programs" ] || fail "nothing installed in bin/"
for program in $programs; do
  page="$program.1"
  if [ ! -f "$man1/$page" ]; then
    fail "$program has no page $page"
    continue
  fi
  # A page that is a link to another one, or only reads it, is checked as
  # that one.
  if [ -L "$man1/$page" ]; then
    source=$(readlink "$man1/$page")
  else
    source=$(sed -n 's|^\.so man1/||p' "$man1/$page")
  fi
  if [ -n "$source" ]; then
    [ -f "$man1/$source" ] || fail "$page leads to $source, which is not installed"
    page=$source
  fi
  # Errors and warnings fail; style hints do not, since one of them asks
  # for the empty .Os that makes the footer name the reader's system.
  lint=$(cd "$stage/share/man" && mandoc -Tlint -Wwarning "man1/$page" 2>&1) || fail "$page: $lint"

  text=$(render "$page")
  name=$(sed -n '/^NAME$/,/^[A-Z]/p' <<<"$text")
  grep -qw -- "$program" <<<"$name" || fail "$page does not name $program in its NAME section"
  for section in SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" <<<"$text" || fail "$page has no $section section"
  done
  grep -qw TREEMAP_DIR <<<"$text" || fail "$page does not explain TREEMAP_DIR"

  # A program with commands has a --help of its own for each of them.
  commands=$("$stage/bin/$program" --help | sed -n '/^Commands:$/,/^$/s/^  \([a-z][a-z]*\) .*/\1/p')
  help=$({
    "$stage/bin/$program" --help
    for command in $commands; do "$stage/bin/$program" "$command" --help; done
  } | options_in)
  # The options the page describes are the tags of its OPTIONS section.
  # Tags stand 7 columns in (man) or 5 (mdoc), their text further in.
  described=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$text" | grep -E '^( {5}| {7})-' | options_in)
  for option in $help; do
    grep -qx -- "$option" <<<"$described" || fail "$page does not describe $program's $option"
  done
  # A page that several programs share describes what any of them takes.
  offered[$page]=$(sort -u <<<"${offered[$page]:-}
$help")
  described_on[$page]=$described
done
for page in "${!described_on[@]}"; do
  for option in ${described_on[$page]}; do
    grep -qx -- "$option" <<<"${offered[$page]}" ||
      fail "$page describes $option, which none of its programs takes"
  done
done

[ "$failures" -eq 0 ] || exit 1
echo "manual pages of $(wc -w <<<"$programs") programs: ok"
