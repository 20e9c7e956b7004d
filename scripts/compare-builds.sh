#!/usr/bin/env bash
# scripts/compare-builds.sh OLD_BIN NEW_BIN: runs the same scripted sessions
# with the programs of two builds (their apps/ folders) and compares what
# each gives: standard output and error, the exit status, the graphics log,
# the PNG, the SVG and the graph files saved. A redesign that changes no
# behaviour shows no difference. Prints one line per difference and ends
# with status 1 when there is any.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: scripts/compare-builds.sh OLD_BIN NEW_BIN" >&2
  exit 2
fi
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
examples=$(cd "$(dirname "$0")/../examples" && pwd)
work=$(mktemp -d -t compare-builds.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
programs=(treemap treemap80 treemap_plain treemap_heat treemap_relief treemap_probe6 treemap_probe3)
differences=0
runs=0

# run_both NAME INPUT PROGRAM OPTIONS...: runs the session in a fresh graph
# directory holding the examples, once with each build, and compares.
run_both() {
  local name=$1 input=$2 program=$3
  shift 3
  for side in old new; do
    local bin=$old
    [ "$side" = new ] && bin=$new
    local out="$work/$side/$name"
    mkdir -p "$out/dir"
    cp "$examples"/*.gra "$out/dir/"
    local status=0
    (cd "$out" && printf '%b' "$input" |
      "$bin/$program" --dir dir --headless --graphics-log log --png png --svg svg "$@" \
        >stdout 2>stderr) || status=$?
    echo "$status" >"$out/status"
  done
  runs=$((runs + 1))
  local file
  for file in stdout stderr status log png svg $(cd "$work/new/$name/dir" && ls); do
    local a="$work/old/$name/$file" b="$work/new/$name/$file"
    [ -e "$work/old/$name/dir/$file" ] && a="$work/old/$name/dir/$file"
    [ -e "$work/new/$name/dir/$file" ] && b="$work/new/$name/dir/$file"
    if [ -e "$a" ] || [ -e "$b" ]; then
      if ! cmp -s "$a" "$b"; then
        echo "differs: $name: $file"
        differences=$((differences + 1))
      fi
    fi
  done
}

for program in "${programs[@]}"; do
  for graph in "$examples"/*.gra; do
    graph=$(basename "$graph" .gra)
    for origin in 1 2 3; do
      run_both "$program-$graph-$origin" "" "$program" --graph "$graph" --origin "$origin"
    done
  done
  # Typed at the console: a new graph saved, then drawn; a load, a rename
  # and a save; an origin chosen by name at the prompt; a refused load.
  run_both "$program-new" "n3\nParis\nParma\nLyon\nnpar\nParxyz\nnPar\nyParma\n2\nLyon\n3\n\n\
Lyon\n1.5\n\n\nycities\nkc1x" "$program"
  run_both "$program-modify" "mcity_roads\nkn2\nMilano\n\nyroads\nkmroads\nkl1\n\nxc\nMil\nx" \
    "$program"
  run_both "$program-missing" "mnothing_here\n" "$program"
  run_both "$program-help" "" "$program" --help
done
echo "$runs sessions, $differences differences"
[ "$differences" -eq 0 ]
