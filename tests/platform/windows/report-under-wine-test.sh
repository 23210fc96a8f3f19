#!/usr/bin/env bash
# korvane-report.exe under Wine, as a user runs it: one full report in the
# build's prefix (its frame, and the WOW64 lines of a 32-bit build on 64-bit
# Windows), the JSON document of every section against the published schema,
# then the version lines of a Windows 11 machine in a copy of that
# prefix whose registry says so (Wine 8 has no Windows 11 setting of its own;
# the program's manifest lets the version query answer with these values).
# Usage: report-under-wine-test.sh PREFIX KORVANE_REPORT_EXE True|False
# (the third argument: whether the program runs under WOW64).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
source "$root/tests/package/report_frame.sh"
base=$1
exe=$2
wow64=$3
wineserver=/usr/lib/wine/wineserver
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)

fail() {
  echo "report under Wine: $*" >&2
  exit 1
}

work=$(mktemp -d /tmp/korvane-wine-report.XXXXXX)
copy=$work/prefix
cleanup() {
  WINEPREFIX=$copy "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
unset DISPLAY
wine_in() {
  local prefix=$1
  shift
  WINEPREFIX=$prefix timeout 300 "$root/scripts/wine-run.sh" "$@" </dev/null
}

# The full report, in the build's prefix (made on first use).
wine_in "$base" "$exe" -o "Z:$work/report.txt" >/dev/null 2>"$work/report.err" ||
  fail "the report failed: $(cat "$work/report.err")"
check_report_frame "$work/report.txt" || fail "the report's frame is wrong"
tr -d '\r' <"$work/report.txt" >"$work/report.lf"
for line in "Is 64Bit OS: True" "Is Wow64: $wow64" "32Bit Apps on 64bit (WOW64):" "Windows Version: 10.0"; do
  grep -qxF "$line" "$work/report.lf" || fail "no line \"$line\" in the report"
done

# The document of every section, plain and redacted, as the Windows program
# writes it: well formed for jq and valid against the published schema.
for redact in "" --redact; do
  json=$work/all${redact}.json
  wine_in "$base" "$exe" --all $redact --format json -o "Z:$json" >/dev/null 2>"$work/json.err" ||
    fail "the JSON report${redact:+ ($redact)} failed: $(cat "$work/json.err")"
  jq . "$json" >/dev/null || fail "jq cannot read $json"
  python3 "$root/tests/report/validate_json_reports.py" "$root/docs/report.schema.json" "$json" ||
    fail "the JSON report${redact:+ ($redact)} does not follow the schema"
done

# Windows 11, in a copy of the prefix, served by a Wine server of its own.
cp -a "$base" "$copy"
version_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion'
for value in "CurrentBuild REG_SZ 22631" "CurrentBuildNumber REG_SZ 22631" "ProductName REG_SZ Windows 10 Pro" \
  "DisplayVersion REG_SZ 23H2" "UBR REG_DWORD 3007" "EditionID REG_SZ Professional"; do
  read -r name type data <<<"$value"
  wine_in "$copy" reg add "$version_key" /v "$name" /t "$type" /d "$data" /f /reg:64 >/dev/null ||
    fail "cannot set $name"
done
wine_in "$copy" "$exe" --sections "OS Info" -o "Z:$work/os.txt" >/dev/null 2>"$work/os.err" ||
  fail "the OS report failed: $(cat "$work/os.err")"
tr -d '\r' <"$work/os.txt" >"$work/os.lf"
for line in "Platform: Windows 11" "Product Name: Windows 11 Pro" "Windows Version: 10.0" "Build Number: 22631" \
  "Win32 Platform.Major.Minor.Build.CSD: 2.10.0.22631."; do
  grep -qxF "$line" "$work/os.lf" || fail "no line \"$line\" in OS Info: $(grep -E '^(Platform|Product Name|Windows Version|Build Number):' "$work/os.lf" | tr '\n' ';')"
done
echo "report under Wine: passed"
