#!/usr/bin/env bash
# ./run, ./test and .ci/run install what is missing through
# scripts/packages.sh, which waits for the package lock that another
# apt-get or dpkg holds instead of failing at once. Checked with stand-ins
# for dpkg and apt-get that record how they are called.
# Usage: package_lock.sh BUILD_DIR BIN_DIR SOURCE_DIR [CONFIG]
set -euo pipefail
source_dir=$3
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
cat >"$fake/dpkg" <<'FAKE'
#!/bin/sh
exit 1
FAKE
cat >"$fake/apt-get" <<'FAKE'
#!/bin/sh
echo "$*" >>"$(dirname "$0")/calls"
FAKE
cat >"$fake/sudo" <<'FAKE'
#!/bin/sh
exec "$@"
FAKE
chmod +x "$fake/dpkg" "$fake/apt-get" "$fake/sudo"
PATH="$fake:$PATH" bash -c ". '$source_dir/scripts/packages.sh' && install_packages no-such-package"
calls=$(cat "$fake/calls")
[ "$(grep -c 'DPkg::Lock::Timeout=[1-9]' <<<"$calls")" -eq 2 ] || {
  echo "FAIL: apt-get is not told to wait for the lock: $calls" >&2
  exit 1
}
grep -q 'install -y --no-install-recommends no-such-package' <<<"$calls" || {
  echo "FAIL: the missing package is not installed: $calls" >&2
  exit 1
}
echo "scripts/packages.sh waits for the package lock"
