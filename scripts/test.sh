#!/usr/bin/env bash
# Installs what is needed, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
