#!/usr/bin/env bash
# Runs the window test under Wine on a virtual display, in a Wine prefix made
# fresh for the run (the wrapper creates it, pinned to Windows 10 with Wine's
# fonts), and stops that prefix's Wine server afterwards.
# Usage: run-window-test.sh PREFIX TEST.exe [ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=$1
shift
stop_wine() { /usr/lib/wine/wineserver -k 2>/dev/null || wineserver -k 2>/dev/null || true; }
# A server left from an earlier run must not serve the new prefix.
stop_wine
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
trap stop_wine EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$root/scripts/wine-run.sh" "$@"
