#!/usr/bin/env bash
# The package tests of the test command, side by side: the Debian package from
# an optimised build of the two programs (made here, at low priority, as the
# test command runs the Windows tests meanwhile), then the fleet test, which
# installs that package on hosts of its own over SSH with Ansible; and the
# Windows installer from the given 64-bit Windows build (the test command's
# own). The output of each is shown when both have ended.
# Usage: run.sh WINDOWS_BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
windows_build=$(cd "$1" && pwd)
logs=$(mktemp -d /tmp/korvane-package-tests.XXXXXX)
trap 'rm -rf "$logs"' EXIT
trap 'exit 143' TERM INT HUP

(
  cd "$root"
  cmake --preset release >/dev/null
  nice -n 10 cmake --build --preset release --target korvane korvane-report korvane_completions >/dev/null
  "$here/deb_package_test.sh" "$root/build/release" "$logs/korvane.deb"
  status=0
  "$root/tests/fleet/run-fleet-test.sh" "$logs/korvane.deb" "$root/build/release/src/korvane-report" || status=$?
  ((status == 0 || status == 77))
  status=0
  "$here/prometheus_scrape_test.sh" "$root/build/release/src/korvane-report" || status=$?
  ((status == 0 || status == 77))
) >"$logs/deb" 2>&1 &
deb=$!
"$here/windows_installer_test.sh" "$windows_build" >"$logs/windows" 2>&1 &
windows=$!

status=0
wait "$deb" || status=1
wait "$windows" || status=1
cat "$logs/deb" "$logs/windows"
exit "$status"
