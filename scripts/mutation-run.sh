#!/usr/bin/env bash
# A seeded mutation run over the whole tree: small faults put into the
# programs' sources one at a time, each built incrementally and tested with
# the test programs its build changed and, when it changed a program, the
# whole-program tests (the window side also with the window scripts); a
# fault that no test notices has survived. It works on copies of the committed tree in
# a folder of its own, never in the developer's tree.
#
#   scripts/mutation-run.sh [--seed N] [--count N] [--jobs N] [--out DIR] [--ids FILE]
#
# --ids runs the mutants listed in FILE (ids as the report writes them, one
# a line) instead of a seeded choice: the survivors of a run, again.
#
# Mutants that change no behaviour are listed, by id, in
# scripts/mutation-equivalent.txt and left out of the kill rate. The report
# is DIR/report.txt (default: a new folder under /tmp), one line a mutant,
# and the kill rate over the mutants that changed behaviour. A DIR of an
# earlier run is used again: its copies and builds are brought up to date.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seed=1
count=150
jobs=6
out=""
ids=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --count) count="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --ids) ids=(--ids "$(realpath "$2")"); shift 2 ;;
    *) echo "usage: $0 [--seed N] [--count N] [--jobs N] [--out DIR] [--ids FILE]" >&2; exit 2 ;;
  esac
done
[ -n "$out" ] || out=$(mktemp -d /tmp/treemap-mutation-XXXXXX)
mkdir -p "$out"
exec python3 "$here/scripts/mutation_run.py" --tree "$here" --seed "$seed" --count "$count" \
  --jobs "$jobs" --out "$out" --equivalent "$here/scripts/mutation-equivalent.txt" "${ids[@]}"
