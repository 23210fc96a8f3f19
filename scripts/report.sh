#!/usr/bin/env bash
# Installs what is needed, builds, and writes a full report of this machine into
# the current folder (named after the computer); prints the report's path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
cmake -S "$root" --preset release >/dev/null
cmake --build "$root/build/release" --target korvane-report
"$root/build/release/src/korvane-report" "$@"
