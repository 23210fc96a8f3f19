#!/usr/bin/env bash
# The package tests of the test command, which runs them in the background:
#   run.sh deb             the Debian package from an optimised build of the
#                          two programs (made here at low priority), then the
#                          fleet test, which installs that package on hosts of
#                          its own over SSH with Ansible, then the metrics
#                          scrape. Much of it waits on SSH and Ansible, so the
#                          test command starts it first, beside its builds.
#   run.sh windows DIR     the Windows installer from the given 64-bit Windows
#                          build (the test command's own).
# The output is shown when the tests have ended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
logs=$(mktemp -d /tmp/korvane-package-tests.XXXXXX)
trap 'rm -rf "$logs"' EXIT
trap 'exit 143' TERM INT HUP

status=0
case "${1:-}" in
  deb)
    (
      cd "$root"
      cmake --preset release >/dev/null
      nice -n 10 cmake --build --preset release --target korvane korvane-report korvane_completions >/dev/null
      "$here/deb_package_test.sh" "$root/build/release" "$logs/korvane.deb"
      skip_or_pass=0
      "$root/tests/fleet/run-fleet-test.sh" "$logs/korvane.deb" "$root/build/release/src/korvane-report" ||
        skip_or_pass=$?
      ((skip_or_pass == 0 || skip_or_pass == 77))
      skip_or_pass=0
      "$here/prometheus_scrape_test.sh" "$root/build/release/src/korvane-report" || skip_or_pass=$?
      ((skip_or_pass == 0 || skip_or_pass == 77))
    ) >"$logs/out" 2>&1 || status=1
    ;;
  windows)
    [[ $# -eq 2 ]] || { echo "usage: $0 deb | windows WINDOWS_BUILD_DIR" >&2; exit 2; }
    "$here/windows_installer_test.sh" "$(cd "$2" && pwd)" >"$logs/out" 2>&1 || status=1
    ;;
  *)
    echo "usage: $0 deb | windows WINDOWS_BUILD_DIR" >&2
    exit 2
    ;;
esac
cat "$logs/out"
exit "$status"
