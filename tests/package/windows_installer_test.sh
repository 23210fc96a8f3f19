#!/usr/bin/env bash
# The Windows installer, tested as an administrator would use it: made from a
# 64-bit Windows build with cpack (NSIS), run silently under Wine in a fresh
# prefix of its own, its programs, Start-menu entry and uninstall entry
# checked, the installed korvane-report run, then the silent uninstaller run,
# leaving neither files nor entry behind.
# Usage: windows_installer_test.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/report_frame.sh"

fail() {
  echo "windows installer test: $*" >&2
  exit 1
}

[[ $# -eq 1 ]] || fail "usage: $0 BUILD_DIR"
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d /tmp/korvane-nsis-test.XXXXXX)
export WINEPREFIX=$work/prefix
wineserver=/usr/lib/wine/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
trap 'exit 143' TERM INT HUP
unset DISPLAY
wine() { timeout 300 "$root/scripts/wine-run.sh" "$@" </dev/null; }

cpack --config "$build/CPackConfig.cmake" -G NSIS -B "$work/dist" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
installer=$work/dist/korvane-$version-win64.exe
[[ -f $installer ]] || fail "no $(basename "$installer")"
echo "$(basename "$installer"): $(du -k "$installer" | cut -f1) KiB"
# One elevation prompt, for Program Files and HKLM; nothing else.
grep -qa 'level="requireAdministrator"' "$installer" || fail "the installer does not ask for administrator rights"

folder="$WINEPREFIX/drive_c/Program Files/Korvane"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvane"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane'
reg_value() {
  wine reg query "$key" /v "$1" | tr -d '\r' | sed -nE "s/^[[:space:]]*$1[[:space:]]+REG_SZ[[:space:]]+//p"
}

wine "$installer" /S || fail "the silent installer failed"
"$wineserver" -w
for file in korvane.exe korvane-report.exe Uninstall.exe LICENSE.txt; do
  [[ -f $folder/$file ]] || fail "$file is not in C:\\Program Files\\Korvane"
done
[[ ! -e "$WINEPREFIX/drive_c/Program Files (x86)/Korvane" ]] || fail "installed into the 32-bit Program Files"
[[ -f $menu/Korvane.lnk ]] || fail "no Start-menu entry for the window"
# The link keeps its target as ANSI and UTF-16 text.
tr -d '\0' <"$menu/Korvane.lnk" | grep -qaF 'Program Files\Korvane\korvane.exe' ||
  fail "the Start-menu entry does not start C:\Program Files\Korvane\korvane.exe"
# ... in the user's Documents folder, not in Program Files, where a first
# report would be denied.
tr -d '\0' <"$menu/Korvane.lnk" | grep -qaF '%USERPROFILE%\Documents' ||
  fail "the Start-menu entry does not start in the user's Documents folder"
[[ $(reg_value DisplayName) == Korvane ]] || fail "uninstall entry: wrong name"
[[ $(reg_value DisplayVersion) == "$version" ]] || fail "uninstall entry: version is not $version"
[[ $(reg_value Publisher) == BrinlowSoft ]] || fail "uninstall entry: wrong publisher"
[[ $(reg_value UninstallString) == '"C:\Program Files\Korvane\Uninstall.exe"' ]] ||
  fail "uninstall entry: wrong uninstaller"

wine 'C:\Program Files\Korvane\korvane-report.exe' -o 'C:\report.txt' >/dev/null 2>"$work/report.err" ||
  fail "the installed korvane-report failed: $(cat "$work/report.err")"
check_report_frame "$WINEPREFIX/drive_c/report.txt" || fail "the report's frame is wrong"

# The window's options of the user share the vendor key's name under HKCU:
# the uninstaller must leave them.
options='HKCU\Software\BrinlowSoft\Korvane'
wine reg add "$options" /v AutoSave /t REG_SZ /d True /f >/dev/null || fail "cannot write the window's options"

# The uninstaller copies itself to the temporary folder and runs from there:
# wait for the prefix's programs to end.
wine 'C:\Program Files\Korvane\Uninstall.exe' /S || fail "the silent uninstaller failed"
"$wineserver" -w
[[ ! -e $folder ]] || fail "left behind: $(cd "$folder" && ls -A)"
[[ ! -e $menu ]] || fail "left behind: the Start-menu folder"
! wine reg query "$key" >/dev/null 2>&1 || fail "left behind: the uninstall entry"
! wine reg query 'HKLM\Software\BrinlowSoft\Korvane' >/dev/null 2>&1 || fail "left behind: the install folder's key"
wine reg query "$options" /v AutoSave >/dev/null 2>&1 || fail "the uninstaller removed the window's options"
echo "windows installer test: passed"
