#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: builds the fuzz targets of tests/fuzz/ with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ and runs
# each for SECONDS (default and most 30). With clang++ and its libFuzzer
# they are fuzzed with coverage; otherwise g++ builds them with the seeded
# mutation loop. The graph file target starts from the example graphs, the
# reader target from a text of each format in tests/fuzz/reader-seeds/
# (with the readers' tokens of tests/fuzz/graph_reader.dict), the run
# sequence target from the console scripts in tests/fuzz/seeds/. A
# crash, a sanitizer report, a failed check or an input that runs over 5 s
# fails, with the input kept in build-fuzz/artifacts/. TREEMAP_JOBS sets the
# parallel build jobs (default: all processors).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

seconds=${1:-30}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ] || [ "$seconds" -gt 30 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS], SECONDS from 1 to 30" >&2
  exit 2
fi

install_packages "${TREEMAP_BUILD_PACKAGES[@]}" "${TREEMAP_TEST_PACKAGES[@]}"

# libFuzzer comes with clang; the coverage it steers by must reach every
# library, not only the targets.
preset=fuzz-gcc
compiler=g++
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if command -v clang++ >/dev/null 2>&1 &&
  clang++ -fsanitize=fuzzer,address "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  preset=fuzz
  compiler=clang++
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${TREEMAP_JOBS:-$(nproc)}"

artifacts=build-fuzz/artifacts
mkdir -p "$artifacts"
# Saves go through fsync; a memory file system keeps that fast.
scratch_base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
scratch=$(mktemp -d "$scratch_base/treemap-fuzz.XXXXXX")
trap 'rm -rf "$probe" "$scratch"' EXIT

# run_target NAME DICTIONARY SEED...: DICTIONARY may be "".
run_target() {
  local name=$1 dictionary=$2
  shift 2
  # libFuzzer adds what it finds to its first corpus folder: a copy keeps
  # the seeds as they are.
  local corpus="$scratch/$name-corpus"
  mkdir -p "$corpus"
  cp "$@" "$corpus"/
  echo "== $name: $compiler, $seconds s"
  TMPDIR="$scratch" "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=5 \
    -artifact_prefix="$artifacts/$name-" -print_funcs=0 ${dictionary:+-dict="$dictionary"} "$corpus"
}

run_target graph_file_fuzz "" examples/*.gra
run_target graph_reader_fuzz tests/fuzz/graph_reader.dict tests/fuzz/reader-seeds/*
run_target run_sequence_fuzz "" tests/fuzz/seeds/*
