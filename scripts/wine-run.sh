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

# The machine a Windows program is built for (its PE header's), e.g. 14c for
# 32-bit x86, 8664 for x64; empty for anything else.
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ') || return 0
  [[ -n $header ]] && od -An -tx2 -j$((header + 4)) -N2 "$1" 2>/dev/null | tr -d ' '
}

if [[ ! -f $WINEPREFIX/.korvane-ready ]]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  exec 9>"$WINEPREFIX.lock"
  flock 9
  # Another test may have made the prefix while this one waited.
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
# A 32-bit program needs the 32-bit loader (package wine32); it runs in the
# same 64-bit prefix, under WOW64 as on 64-bit Windows.
if [[ -f ${1:-} && $(pe_machine "$1") == 014c ]]; then
  wine=/usr/lib/wine/wine
fi
exec "$wine" "$@"
