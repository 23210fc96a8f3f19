#!/usr/bin/env bash
# The package tests of the test command, which runs them in the background:
#   run.sh deb             the Debian package from an optimised build of the
#                          two programs (made here at low priority), then the
#                          fleet test, which installs that package on hosts of
#                          its own over SSH with Ansible, then the metrics
#                          scrape.
#   run.sh windows DIR     the Windows installer from the given 64-bit Windows
#                          build (the test command's own).
# The test command keeps each one's output and shows it when both have ended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
trap 'exit 143' TERM INT HUP

usage="usage: $0 deb | windows WINDOWS_BUILD_DIR"
# A test that says it cannot run here (exit 77) does not fail the others.
pass_or_skip() {
  local status=0
  "$@" || status=$?
  ((status == 0 || status == 77))
}
case "${1:-}" in
  deb)
    # The package is made in a temporary folder of this run.
    work=$(mktemp -d /tmp/korvane-package-tests.XXXXXX)
    trap 'rm -rf "$work"' EXIT
    cd "$root"
    cmake --preset release >/dev/null
    nice -n 10 cmake --build --preset release --target korvane korvane-report korvane_completions >/dev/null
    "$here/deb_package_test.sh" "$root/build/release" "$work/korvane.deb"
    pass_or_skip "$root/tests/fleet/run-fleet-test.sh" "$work/korvane.deb" "$root/build/release/src/korvane-report"
    pass_or_skip "$here/prometheus_scrape_test.sh" "$root/build/release/src/korvane-report"
    ;;
  windows)
    [[ $# -eq 2 ]] || { echo "$usage" >&2; exit 2; }
    "$here/windows_installer_test.sh" "$(cd "$2" && pwd)"
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
