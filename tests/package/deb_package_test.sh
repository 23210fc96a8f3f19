#!/usr/bin/env bash
# The Debian package, tested as a user would meet it: made from a Linux build
# with cpack, checked with lintian, installed with dpkg into a throw-away copy
# of this system (a private mount namespace with an overlay over /, entered
# with chroot), its korvane-report run and its desktop entry validated, then
# purged, leaving nothing of it behind. Needs root.
# Usage: deb_package_test.sh BUILD_DIR [KEEP_AS]
# KEEP_AS: where to leave a copy of the tested package (for the fleet test).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "deb package test: $*" >&2
  exit 1
}

# In the namespace: WORK_DIR PACKAGE VERSION. Everything mounted here, the
# tmpfs with the overlay's upper layer included, goes away with the namespace.
if [[ ${1:-} == --in-namespace ]]; then
  layers=$2/layers deb=$3 version=$4
  source "$here/report_frame.sh"
  mkdir "$layers"
  mount -t tmpfs -o mode=0755 korvane-deb-test "$layers" || exit 77
  mkdir "$layers/upper" "$layers/work" "$layers/root"
  mount -t overlay overlay -o "lowerdir=/,upperdir=$layers/upper,workdir=$layers/work" "$layers/root" || exit 77
  root=$layers/root
  for fs in dev proc sys; do mount --rbind "/$fs" "$root/$fs"; done
  in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"; }
  scratch=/tmp/korvane-deb-scratch
  mkdir -p "$root$scratch"
  cp "$deb" "$root$scratch/"

  in_root dpkg -i "$scratch/$(basename "$deb")" >/dev/null || fail "dpkg -i failed"
  [[ $(in_root dpkg-query -W -f='${Status} ${Version}' korvane) == "install ok installed $version" ]] ||
    fail "not installed as version $version"
  in_root dpkg -L korvane >"$layers/files"
  for path in /usr/bin/korvane /usr/bin/korvane-report /usr/share/applications/korvane.desktop \
    /usr/share/icons/hicolor/scalable/apps/korvane.svg /usr/share/man/man1/korvane-report.1.gz \
    /usr/share/man/man1/korvane.1.gz /usr/share/doc/korvane/copyright /usr/share/doc/korvane/changelog.gz \
    /usr/share/doc/korvane/README.md.gz /usr/share/bash-completion/completions/korvane-report \
    /usr/share/zsh/vendor-completions/_korvane-report /usr/lib/systemd/system/korvane-metrics.service \
    /usr/lib/systemd/system/korvane-metrics.timer; do
    grep -qxF "$path" "$layers/files" && [[ -f $root$path ]] || fail "$path is not installed"
  done
  ! in_root ldd /usr/bin/korvane /usr/bin/korvane-report | grep 'not found' || fail "a library is missing"

  # The report keeps its OpenGL cache in the scratch folder: a user's cache is
  # not the package's to remove.
  in_root env XDG_CACHE_HOME="$scratch/cache" /usr/bin/korvane-report -o "$scratch/report.txt" >"$layers/stdout" 2>"$layers/stderr" ||
    fail "korvane-report failed: $(cat "$layers/stderr")"
  [[ $(cat "$layers/stdout") == "$scratch/report.txt" ]] || fail "korvane-report printed $(cat "$layers/stdout")"
  check_report_frame "$root$scratch/report.txt" || fail "the report's frame is wrong"
  # The installed bash completion completes section keys, the extra ones too.
  completed=$(in_root bash --norc -c 'source /usr/share/bash-completion/completions/korvane-report;
    COMP_WORDS=(korvane-report --sections batt); COMP_CWORD=2; _korvane_report; echo "${COMPREPLY[*]}"') ||
    fail "the bash completion failed"
  [[ $completed == "batteries battery_health" ]] || fail "the bash completion gave: $completed"
  in_root desktop-file-validate /usr/share/applications/korvane.desktop || fail "the desktop entry is not valid"
  # The metrics timer is installed, not enabled; the service's own command
  # writes the node exporter's file, which promtool accepts.
  enabled=$(find "$root/etc/systemd" -name 'korvane-metrics*' 2>/dev/null)
  [[ -z $enabled ]] || fail "the metrics units are enabled: $enabled"
  command=$(sed -n 's/^ExecStart=//p' "$root/usr/lib/systemd/system/korvane-metrics.service")
  mkdir -p "$root/var/lib/prometheus/node-exporter"
  # shellcheck disable=SC2086 # the unit's command line, split as systemd splits it
  in_root $command >/dev/null 2>"$layers/stderr" || fail "the metrics service's command failed: $(cat "$layers/stderr")"
  [[ $(ls -A "$root/var/lib/prometheus/node-exporter") == korvane.prom ]] ||
    fail "the metrics folder holds $(ls -A "$root/var/lib/prometheus/node-exporter")"
  if command -v promtool >/dev/null; then
    promtool check metrics <"$root/var/lib/prometheus/node-exporter/korvane.prom" || fail "promtool check metrics"
  fi
  rm -r "$root/var/lib/prometheus"

  in_root dpkg --purge korvane >/dev/null || fail "dpkg --purge failed"
  in_root dpkg-query -W -f='${Status}' korvane 2>/dev/null | grep -q 'installed' && fail "still known to dpkg"
  # What the package listed is gone, except folders this system had anyway,
  # and nothing named after it was left anywhere else.
  while read -r path; do
    if [[ -e $root$path || -L $root$path ]] && [[ ! -e $path ]]; then fail "left behind: $path"; fi
  done <"$layers/files"
  left=$(cd "$layers/upper" && find . -iname '*korvane*' ! -path ".$scratch*")
  [[ -z $left ]] || fail "left behind: $left"
  exit 0
fi

[[ $# -eq 1 || $# -eq 2 ]] || fail "usage: $0 BUILD_DIR [KEEP_AS]"
build=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d /tmp/korvane-deb-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
trap 'exit 143' TERM INT HUP

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/dist" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/dist/korvane_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb")"
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
dpkg-deb -f "$deb" Depends Recommends

# No error and no warning; the info tags are shown for the record. The
# programs are built with Debian's hardening flags: no hardening tag either.
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.out" 2>&1 ||
  { cat "$work/lintian.out"; fail "lintian found errors or warnings"; }
cat "$work/lintian.out"
! grep -q 'hardening-no-' "$work/lintian.out" || fail "the programs lack hardening flags"
[[ -z ${2:-} ]] || cp "$deb" "$2"

# A machine that allows no mount namespace or overlay cannot run the rest.
status=0
unshare --mount --propagation private "$0" --in-namespace "$work" "$deb" "$version" || status=$?
if ((status == 77)) || ! unshare --mount true 2>/dev/null; then
  source "$here/../record_skip.sh"
  record_skip "deb package install test" "no private mount namespace with an overlay here"
  exit 0
fi
((status == 0)) || exit "$status"
echo "deb package test: passed"
