#!/usr/bin/env bash
# Installs what is needed, checks the format, builds under AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole test suite while
# clang-tidy checks the same files; then cross-builds for Windows with
# mingw-w64 and runs the Windows tests under Wine, the 32-bit build's under
# WOW64 with 32-bit Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${KORVANE_PRIVATE_NETWORK:-}" ]; then
  "$root/scripts/setup-debian.sh"
  # Everything after the installs runs in a network namespace of its own with
  # only loopback up: no test, script or program under test can reach past
  # this machine. (The test runner makes its own as well when run alone.)
  if [ "$(id -u)" = 0 ]; then
    exec env KORVANE_PRIVATE_NETWORK=1 unshare --net -- \
      bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
  fi
fi
cd "$root"

# Format: every C++ file as clang-format leaves it; a difference fails.
if [ -e .git ]; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
fi

cmake --preset asan >/dev/null
cmake --build --preset asan

# clang-tidy (.clang-tidy) on the lines of C++ sources changed since this
# branch left main, on one core in the background while the tests run; any
# finding fails at the end. Windows-only files are not in this build's
# compile commands and are left to the Windows compilers' warnings. GCC's
# warning options that clang lacks (-Wno-error=restrict) are no finding.
tidy_log=$root/build/asan/clang-tidy.log
tidy_pid=
base=$(git merge-base HEAD main 2>/dev/null || true)
if [ -n "$base" ]; then
  git diff -U0 "$base" -- 'src/*.cpp' 'tests/*.cpp' |
    clang-tidy-diff -p1 -path build/asan -quiet -j 1 -extra-arg=-Wno-unknown-warning-option \
      -regex '(?!.*(_windows\.cpp|/windows/|/win32/|app_win32/)).*\.cpp' >"$tidy_log" 2>&1 &
  tidy_pid=$!
else
  echo "clang-tidy: no merge base with main, nothing to check" >"$tidy_log"
fi
stop_tidy() { [ -z "$tidy_pid" ] || kill "$tidy_pid" 2>/dev/null || true; }
trap stop_tidy EXIT
ctest --preset asan

# Windows, 64-bit: a fresh Wine prefix under the build folder (made by the
# Wine wrapper on first use, pinned to Windows 10), no display needed, and
# no Wine server left behind.
prefix=$root/build/windows/wine-prefix
rm -rf "$prefix" "$prefix.lock"
stop_wine() { WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap 'stop_wine; stop_tidy' EXIT
cmake --preset windows >/dev/null
cmake --build --preset windows
# The packages, built and installed as a user would (tests/package/), in the
# background beside the Windows tests; stopped with the test command.
setsid "$root/tests/package/run.sh" "$root/build/windows" &
package_tests=$!
trap 'kill -TERM -- -$package_tests 2>/dev/null || true; stop_wine; stop_tidy' EXIT
# Wine now and then fails to start a program under parallel load: such a test
# gets one more try.
env -u DISPLAY timeout 1800 ctest --preset windows -j2 --repeat until-pass:2

# Windows, 32-bit: the programs and the back end's own tests, which run under
# WOW64 in a 64-bit prefix with 32-bit Wine (wine32) -- on a kernel that can
# run 32-bit programs; elsewhere they are built only, and the reason is said.
prefix32=$root/build/windows-i686/wine-prefix
rm -rf "$prefix32" "$prefix32.lock"
trap 'kill -TERM -- -$package_tests 2>/dev/null || true; WINEPREFIX=$prefix32 /usr/lib/wine/wineserver -k 2>/dev/null || true; stop_wine; stop_tidy' EXIT
cmake --preset windows-i686 >/dev/null
cmake --build --preset windows-i686 --target korvane korvane-report korvane_windows_backend_tests
if wine32_says=$(/usr/lib/wine/wine --version 2>&1); then
  env -u DISPLAY timeout 1800 ctest --preset windows-i686 -j2 --repeat until-pass:2
else
  echo "32-bit Windows tests not run: 32-bit Wine cannot start here (${wine32_says##*: })"
fi

# The package tests' result.
wait "$package_tests"

# The static checks started after the Linux build.
[ -z "$tidy_pid" ] || wait "$tidy_pid"
if grep -qE "(error|warning):" "$tidy_log"; then
  grep -E "(error|warning):" "$tidy_log"
  echo "clang-tidy found problems (whole output: $tidy_log)" >&2
  exit 1
fi
