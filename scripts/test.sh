#!/usr/bin/env bash
# Installs what is needed, checks the format, builds under AddressSanitizer
# and UndefinedBehaviorSanitizer and runs the whole test suite while
# clang-tidy checks the same files and mingw-w64 cross-builds for Windows;
# then runs the Windows tests under Wine beside the package tests, and builds
# for 32-bit Windows, whose tests run under WOW64 with 32-bit Wine.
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
# Tests that skip are listed at the end with their reasons: ctest's logs
# written after this mark, and what the test scripts record here.
mkdir -p build
run_mark=build/test-command.mark
touch "$run_mark"
export KORVANE_SKIP_LOG=$root/build/test-command.skips
: >"$KORVANE_SKIP_LOG"

# Format: every C++ file as clang-format leaves it; a difference fails.
if [ -e .git ]; then
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
else
  find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror
fi

# Everything started in the background is stopped with the test command.
background_groups=()
wine_prefixes=()
tidy_pid=
stop_all() {
  local group prefix
  for group in "${background_groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  [ -z "$tidy_pid" ] || kill "$tidy_pid" 2>/dev/null || true
  for prefix in "${wine_prefixes[@]}"; do WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; done
}
trap stop_all EXIT

cmake --preset asan >/dev/null
cmake --build --preset asan

# clang-tidy (.clang-tidy) on the lines of C++ sources changed since this
# branch left main, on one core in the background while the tests run; any
# finding fails at the end. Windows-only files are not in this build's
# compile commands and are left to the Windows compilers' warnings. GCC's
# warning options that clang lacks (-Wno-error=restrict) are no finding.
tidy_log=$root/build/asan/clang-tidy.log
base=$(git merge-base HEAD main 2>/dev/null || true)
if [ -n "$base" ]; then
  git diff -U0 "$base" -- 'src/*.cpp' 'tests/*.cpp' |
    clang-tidy-diff -p1 -path build/asan -quiet -j 1 -extra-arg=-Wno-unknown-warning-option \
      -regex '(?!.*(_windows\.cpp|/windows/|/win32/|app_win32/)).*\.cpp' >"$tidy_log" 2>&1 &
  tidy_pid=$!
else
  echo "clang-tidy: no merge base with main, nothing to check" >"$tidy_log"
fi
# Update mode rewrites the goldens that differ (and those tests fail); the
# command then fails too, listing what was written, so that no rewritten
# golden passes unreviewed.
if [ "${KORVANE_UPDATE_GOLDEN:-}" = 1 ]; then
  ctest --preset asan || true
  echo "KORVANE_UPDATE_GOLDEN is set: the test command fails. Goldens written:" >&2
  find tests/data/golden -type f -newer "$run_mark" | sort >&2
  echo "Review them (git diff tests/data/golden), then run again without KORVANE_UPDATE_GOLDEN." >&2
  exit 1
fi
# The Windows build (64-bit) compiles at low priority beside the Linux suite,
# which runs one test at a time; its output is shown when it has ended.
windows_build_log=$root/build/windows-build.log
setsid bash -c 'cmake --preset windows >/dev/null && exec nice -n 10 cmake --build --preset windows' \
  >"$windows_build_log" 2>&1 &
windows_build=$!
background_groups+=("$windows_build")
ctest --preset asan
windows_built=0
wait "$windows_build" || windows_built=$?
tail -n 40 "$windows_build_log"
((windows_built == 0)) || { echo "Windows build failed (whole output: $windows_build_log)" >&2; exit 1; }

# The package tests (tests/package/run.sh), in the background beside the
# Windows tests: the Debian package from an optimised build, then the fleet
# and metrics tests; and the Windows installer made from the build above.
package_logs=$root/build/package-tests
mkdir -p "$package_logs"
setsid "$root/tests/package/run.sh" deb >"$package_logs/deb.log" 2>&1 &
deb_tests=$!
background_groups+=("$deb_tests")
setsid "$root/tests/package/run.sh" windows "$root/build/windows" >"$package_logs/windows.log" 2>&1 &
installer_tests=$!
background_groups+=("$installer_tests")

# Windows, 64-bit, under Wine: a fresh prefix under the build folder (made by
# the Wine wrapper on first use, pinned to Windows 10), no display needed,
# and no Wine server left behind.
prefix=$root/build/windows/wine-prefix
rm -rf "$prefix" "$prefix.lock"
wine_prefixes+=("$prefix")
# Wine now and then fails to start a program under parallel load: such a test
# gets one more try.
env -u DISPLAY timeout 1800 ctest --preset windows -j2 --repeat until-pass:2

# Windows, 32-bit: the programs and the back end's own tests, which run under
# WOW64 in a 64-bit prefix with 32-bit Wine (wine32) -- on a kernel that can
# run 32-bit programs; elsewhere they are built only, and the reason is said.
prefix32=$root/build/windows-i686/wine-prefix
rm -rf "$prefix32" "$prefix32.lock"
wine_prefixes+=("$prefix32")
cmake --preset windows-i686 >/dev/null
cmake --build --preset windows-i686 --target korvane korvane-report korvane_windows_backend_tests
if wine32_says=$(/usr/lib/wine/wine --version 2>&1); then
  env -u DISPLAY timeout 1800 ctest --preset windows-i686 -j2 --repeat until-pass:2
else
  echo "32-bit Windows tests not run: 32-bit Wine cannot start here (${wine32_says##*: })"
fi

# The package tests' results, with their output.
package_status=0
wait "$deb_tests" || package_status=1
wait "$installer_tests" || package_status=1
cat "$package_logs/deb.log" "$package_logs/windows.log"
((package_status == 0)) || { echo "package tests failed (output above)" >&2; exit 1; }

# The static checks started after the Linux build.
[ -z "$tidy_pid" ] || wait "$tidy_pid"
if grep -qE "(error|warning):" "$tidy_log"; then
  grep -E "(error|warning):" "$tidy_log"
  echo "clang-tidy found problems (whole output: $tidy_log)" >&2
  exit 1
fi

# Every test that skipped, with its reason; under CI (CI=true) a skip that is
# not in tests/expected-skips.tsv fails the run.
logs=()
for log in build/*/Testing/Temporary/LastTest.log; do
  if [ "$log" -nt "$run_mark" ]; then logs+=("$log"); fi
done
ci=()
if [ "${CI:-}" = true ]; then ci=(--ci); fi
python3 tests/skip_report.py --expected tests/expected-skips.tsv --script-skips "$KORVANE_SKIP_LOG" \
  "${ci[@]}" "${logs[@]}"
