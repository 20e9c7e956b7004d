#!/usr/bin/env bash
# Times each program's whole headless run, from start to the PNG written,
# on a dense 20-node graph, and treemap --help, against an empty C++
# program and gnuplot drawing a 32 x 32 hidden-line surface and a 30 x 30
# heat map to PNG of the same size, and prints the medians and their ratios.
#
# Usage: bench/process-times.sh [BIN_DIR] [ROUNDS] [RUNS]
#   BIN_DIR  the built programs (default: build/apps, as ./run builds them)
#   ROUNDS   rounds of measurement (default 5); each round times every
#            command in turn, so a change in the machine's load touches all
#            of them alike
#   RUNS     timed runs of each command per round (default 20)
# TREEMAP_BENCH_CPUS=LIST pins the whole measurement to those processors:
# the script starts itself again under taskset, so hyperfine and every
# command it times inherit the pinning and no taskset is timed with them.
# Needs hyperfine and gnuplot (gnuplot-nox).
set -euo pipefail
if [ -n "${TREEMAP_BENCH_CPUS:-}" ] && [ -z "${TREEMAP_BENCH_PINNED:-}" ]; then
  TREEMAP_BENCH_PINNED=1 exec taskset -c "$TREEMAP_BENCH_CPUS" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "${1:-$here/../build/apps}" && pwd)
rounds=${2:-5}
runs=${3:-20}
programs=(treemap treemap80 treemap_plain treemap_heat treemap_relief treemap_probe6 treemap_probe3)

for tool in hyperfine gnuplot; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "process-times.sh: $tool is missing (Debian: hyperfine, gnuplot-nox)" >&2
    exit 1
  fi
done
for program in "${programs[@]}"; do
  if [ ! -x "$bin/$program" ]; then
    echo "process-times.sh: no program $bin/$program (build first)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The dense graph of the view benchmarks: every node has an arc of weight
# (7 i + 3 j) mod 5 + 1 to every node j, typed once and saved as "dense".
{
  printf 'n20\n'
  for ((i = 1; i <= 20; i++)); do printf 'node%d\n' "$i"; done
  printf 'n'
  for ((i = 1; i <= 20; i++)); do
    for ((j = 1; j <= 20; j++)); do printf 'node%d\n%d\n' "$j" $(((i * 7 + j * 3) % 5 + 1)); done
    printf '\n'
  done
  printf 'ydense\nk'
} >"$work/type-dense"
"$bin/treemap" --headless --dir "$work" <"$work/type-dense" >/dev/null 2>&1 || true
if [ ! -s "$work/dense.gra" ]; then
  echo "process-times.sh: typing the dense graph into $bin/treemap did not save it" >&2
  exit 1
fi
# Load it, modify nothing, origin 1, and a key for the closing wait.
printf 'mdense\nk\nc1k' >"$work/load-dense"

# The gnuplot pictures: a 32 x 32 surface with hidden lines and a 30 x 30
# matrix as an image, both 640 x 480 PNG.
awk 'BEGIN { for (i = 0; i < 32; i++) { line = "";
  for (j = 0; j < 32; j++) line = line sprintf("%.4f ", 80 * sin(i / 5) * cos(j / 7) + i + j);
  print line } }' >"$work/surface.dat"
awk 'BEGIN { for (i = 0; i < 30; i++) { line = "";
  for (j = 0; j < 30; j++) line = line sprintf("%.4f ", 1 / ((i - 12) ^ 2 + (j - 17) ^ 2 + 1));
  print line } }' >"$work/heat.dat"
cat >"$work/surface.gp" <<EOF
set terminal png size 640,480
set output '$work/surface.png'
set hidden3d
splot '$work/surface.dat' matrix with lines notitle
EOF
cat >"$work/heat.gp" <<EOF
set terminal png size 640,480
set output '$work/heat.png'
plot '$work/heat.dat' matrix with image notitle
EOF

# The least a C++ program costs to start and end, the measure of the
# programs' own start.
if ! printf 'int main() {}\n' | c++ -O2 -x c++ - -o "$work/empty"; then
  echo "process-times.sh: no C++ compiler for the empty program" >&2
  exit 1
fi

names=("${programs[@]}" treemap_help empty_cpp gnuplot_hidden3d gnuplot_image)
commands=()
for program in "${programs[@]}"; do
  commands+=("'$bin/$program' --headless --dir '$work' --png '$work/$program.png' < '$work/load-dense' > /dev/null")
done
commands+=("'$bin/treemap' --help > /dev/null" "'$work/empty'")
commands+=("gnuplot '$work/surface.gp'" "gnuplot '$work/heat.gp'")

# Each round gives one median per command; the figure is the median of them.
for ((round = 1; round <= rounds; round++)); do
  for ((c = 0; c < ${#commands[@]}; c++)); do
    hyperfine --style none --warmup 2 --runs "$runs" --export-csv "$work/out.csv" \
      "${commands[c]}" >/dev/null 2>&1
    tail -n 1 "$work/out.csv" | awk -F, -v name="${names[c]}" '{ print name, $4 * 1000 }' \
      >>"$work/medians"
  done
  echo "round $round of $rounds done" >&2
done
for program in "${programs[@]}"; do
  if [ ! -s "$work/$program.png" ]; then
    echo "process-times.sh: $program wrote no picture" >&2
    exit 1
  fi
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
declare -A figure
for name in "${names[@]}"; do
  figure[$name]=$(awk -v name="$name" '$1 == name { print $2 }' "$work/medians" | median)
done
printf 'median of %d rounds of %d runs, milliseconds\n\n' "$rounds" "$runs"
printf '%-18s %9s %9s %12s %12s\n' command ms '/ empty' '/ hidden3d' '/ image'
for name in "${names[@]}"; do
  awk -v n="$name" -v t="${figure[$name]}" -v e="${figure[empty_cpp]}" \
    -v s="${figure[gnuplot_hidden3d]}" -v i="${figure[gnuplot_image]}" \
    'BEGIN { printf "%-18s %9.2f %9.2f %12.2f %12.2f\n", n, t, t / e, t / s, t / i }'
done
