#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest and test discovery: inside a
# prefix of the build tree (never ~/.wine), created on first use and pinned to
# Windows 10, with Wine's debug output and installer dialogs off.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-prefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)

if [[ ! -f $WINEPREFIX/.korvane-ready ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [[ ! -f $WINEPREFIX/.korvane-ready ]]; then
    rm -rf "$WINEPREFIX"
    timeout 300 "$wine" wineboot --init >/dev/null 2>&1 </dev/null
    timeout 120 "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1 </dev/null
    timeout 120 wineserver -w || true
    touch "$WINEPREFIX/.korvane-ready"
  fi
  exec 9>&-
fi
exec "$wine" "$@"
