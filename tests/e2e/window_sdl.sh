#!/usr/bin/env bash
# The window's in-process tests (keys, close, mouse in logical pixels at
# scale 2), which need a display, under a virtual X server.
set -euo pipefail
bin="$1"
tests="$bin/../tests/window_tests"
[ -x "$tests" ] || { echo "FAIL: no $tests" >&2; exit 1; }
# -noreset: the server would otherwise reset when one test closes its
# window, and the next test could meet it half-way through.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$tests" --gtest_filter='GraphicsWindow.*'
