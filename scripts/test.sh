#!/usr/bin/env bash
# Installs what is needed, builds under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite; then
# cross-builds for Windows with mingw-w64 and runs the Windows tests under
# Wine, and checks that the 32-bit Windows build compiles and links.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
cd "$root"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

# Windows, 64-bit: a fresh Wine prefix under the build folder (made by the
# Wine wrapper on first use, pinned to Windows 10), no display needed, and
# no Wine server left behind.
prefix=$root/build/windows/wine-prefix
rm -rf "$prefix" "$prefix.lock"
stop_wine() { WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
cmake --preset windows >/dev/null
cmake --build --preset windows
# The packages, built and installed as a user would (tests/package/), in the
# background beside the Windows tests; stopped with the test command.
setsid "$root/tests/package/run.sh" "$root/build/windows" &
package_tests=$!
trap 'kill -TERM -- -$package_tests 2>/dev/null || true; stop_wine' EXIT
# Wine now and then fails to start a program under parallel load: such a test
# gets one more try.
env -u DISPLAY timeout 1800 ctest --preset windows -j2 --repeat until-pass:2

# Windows, 32-bit: compile and link only.
cmake --preset windows-i686 >/dev/null
cmake --build --preset windows-i686

# The package tests' result.
wait "$package_tests"
