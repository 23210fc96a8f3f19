#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest and test discovery: inside a
# prefix of the build tree (never ~/.wine), created on first use and pinned to
# Windows 10, with Wine's debug output and installer dialogs off.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-prefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian's wine64 loader itself: /usr/bin/wine only adds a warning about wine32.
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)
wineserver=/usr/lib/wine/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)

if [[ ! -f $WINEPREFIX/.korvane-ready ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [[ ! -f $WINEPREFIX/.korvane-ready ]]; then
    rm -rf "$WINEPREFIX"
    timeout 300 "$wine" wineboot --init >/dev/null 2>&1 </dev/null
    # winecfg also sets the version values of the registry to Windows 10.
    timeout 120 "$wine" winecfg /v win10 >/dev/null 2>&1 </dev/null
    # Wine's own fonts (package fonts-wine) into the prefix's font folder,
    # where the font enumeration finds them.
    if [[ -d /usr/share/wine/fonts ]]; then
      cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
    timeout 120 "$wineserver" -w || true
    touch "$WINEPREFIX/.korvane-ready"
  fi
  exec 9>&-
fi
exec "$wine" "$@"
