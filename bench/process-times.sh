#!/usr/bin/env bash
# Times each program's whole headless run, from start to the PNG written,
# on a dense 20-node graph, and treemap --help, against an empty C++
# program and gnuplot drawing a 32 x 32 hidden-line surface and a 30 x 30
# heat map to PNG of the same size, and prints the medians and their ratios.
# The pictures are written into /tmp (a disk, as a user's folder is) and
# into a tmpfs folder (/dev/shm), the rows "(tmpfs)", so that what the
# disk costs shows apart from what the program costs.
#
# Usage: bench/process-times.sh [BIN_DIR] [ROUNDS] [RUNS] [BASE_DIR]
#   BIN_DIR  the built programs (default: build/apps, as ./run builds them)
#   ROUNDS   rounds of measurement (default 5); each round times every
#            command in turn, so a change in the machine's load touches all
#            of them alike
#   RUNS     timed runs of each command per round (default 20)
#   BASE_DIR another build of the programs, timed in the same rounds as
#            the rows "PROGRAM@base", so that a change is measured against
#            what it changes under one and the same load
# Each figure is the median of all runs of its command, over every round,
# with the least of them beside it; a burst of load in one round then
# moves it no more than its share of the runs.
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
base=
if [ -n "${4:-}" ]; then base=$(cd "$4" && pwd); fi
programs=(treemap treemap80 treemap_plain treemap_heat treemap_relief treemap_probe6 treemap_probe3)

for tool in hyperfine gnuplot; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "process-times.sh: $tool is missing (Debian: hyperfine, gnuplot-nox)" >&2
    exit 1
  fi
done
for program in "${programs[@]}"; do
  for dir in "$bin" ${base:+"$base"}; do
    if [ ! -x "$dir/$program" ]; then
      echo "process-times.sh: no program $dir/$program (build first)" >&2
      exit 1
    fi
  done
done

work=$(mktemp -d)
memory=$(mktemp -d /dev/shm/process-times.XXXXXX)
trap 'rm -rf "$work" "$memory"' EXIT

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
# programs' own start: built with the programs' Release flags (hardening
# included), and made to load the C++ runtime as they do. Debian's linker
# drops a library that nothing uses, so the program uses a std::string
# and is linked with --no-as-needed.
cat >"$work/empty.cpp" <<'EOF'
#include <string>
int main(int argc, char**) {
  const std::string text(static_cast<std::size_t>(argc), 'x');
  return text.size() == 0;
}
EOF
if ! c++ -std=c++20 -O3 -DNDEBUG -fPIE -pie -fstack-protector-strong -U_FORTIFY_SOURCE \
  -D_FORTIFY_SOURCE=2 -Wl,-z,relro -Wl,-z,now -Wl,--no-as-needed "$work/empty.cpp" \
  -o "$work/empty"; then
  echo "process-times.sh: no C++ compiler for the empty program" >&2
  exit 1
fi
if ! ldd "$work/empty" | grep -q 'libstdc++'; then
  echo "process-times.sh: the empty program does not load libstdc++" >&2
  exit 1
fi

names=()
commands=()
for program in "${programs[@]}"; do
  names+=("$program")
  commands+=("'$bin/$program' --headless --dir '$work' --png '$work/$program.png' < '$work/load-dense' > /dev/null")
  names+=("$program(tmpfs)")
  commands+=("'$bin/$program' --headless --dir '$work' --png '$memory/$program.png' < '$work/load-dense' > /dev/null")
  if [ -n "$base" ]; then
    names+=("$program@base")
    commands+=("'$base/$program' --headless --dir '$work' --png '$work/$program.png' < '$work/load-dense' > /dev/null")
    names+=("$program@base(tmpfs)")
    commands+=("'$base/$program' --headless --dir '$work' --png '$memory/$program.png' < '$work/load-dense' > /dev/null")
  fi
done
names+=(treemap_help empty_cpp gnuplot_hidden3d gnuplot_image)
commands+=("'$bin/treemap' --help > /dev/null" "'$work/empty'")
commands+=("gnuplot '$work/surface.gp'" "gnuplot '$work/heat.gp'")
if [ -n "$base" ]; then
  names+=(treemap_help@base)
  commands+=("'$base/treemap' --help > /dev/null")
fi

# Every run's time, by command, over all rounds.
for ((round = 1; round <= rounds; round++)); do
  for ((c = 0; c < ${#commands[@]}; c++)); do
    hyperfine --style none --warmup 2 --runs "$runs" --export-json "$work/out.json" \
      "${commands[c]}" >/dev/null 2>&1
    python3 -c 'import json, sys
for t in json.load(open(sys.argv[1]))["results"][0]["times"]: print(sys.argv[2], t * 1000)' \
      "$work/out.json" "${names[c]}" >>"$work/times"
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
declare -A figure least
for name in "${names[@]}"; do
  figure[$name]=$(awk -v name="$name" '$1 == name { print $2 }' "$work/times" | median)
  least[$name]=$(awk -v name="$name" '$1 == name { print $2 }' "$work/times" | sort -n | head -n 1)
done
printf 'median (and least) of the %d runs of each command in %d rounds, milliseconds;\n' \
  $((rounds * runs)) "$rounds"
printf 'the ratios are of the medians\n\n'
printf '%-28s %8s %8s %9s %12s %12s\n' command ms least '/ empty' '/ hidden3d' '/ image'
for name in "${names[@]}"; do
  awk -v n="$name" -v t="${figure[$name]}" -v l="${least[$name]}" -v e="${figure[empty_cpp]}" \
    -v s="${figure[gnuplot_hidden3d]}" -v i="${figure[gnuplot_image]}" \
    'BEGIN { printf "%-28s %8.2f %8.2f %9.2f %12.2f %12.2f\n", n, t, l, t / e, t / s, t / i }'
done
