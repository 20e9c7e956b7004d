#!/usr/bin/env bash
# scripts/run-tests.sh BUILD_DIR: runs every test of the build with CTest
# and prints its summary and the output of the tests that fail; the lines of
# tests that start and pass say nothing the summary does not. TREEMAP_JOBS
# sets the parallel tests (default: all processors).
set -euo pipefail
cd "$1"
ctest --output-on-failure --no-tests=error -j "${TREEMAP_JOBS:-$(nproc)}" |
  grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
