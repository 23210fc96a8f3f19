#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, test and run Korvane.
# Idempotent and non-interactive; must run as root.
# --bench also installs the peers and tools of bench/peers.sh (not needed by
# the tests).
set -euo pipefail

bench=0
for arg in "$@"; do
  case "$arg" in
    --bench) bench=1 ;;
    *) echo "usage: $0 [--bench]" >&2; exit 2 ;;
  esac
done

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  # style: the format check and the static checks of the test command
  clang-format clang-tidy
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # JSON output, and checking it against its schema in the tests
  nlohmann-json3-dev python3-jsonschema jq
  # GUI
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # native libraries of the report's sources
  libfontconfig-dev fontconfig fonts-dejavu-core libcups2-dev
  libx11-dev libx11-xcb-dev libxrandr-dev libxi-dev libegl-dev libglib2.0-dev libblkid-dev
  # the DRM ioctl header (graphics driver version)
  libdrm-dev
  # the ID lists the device sources name PCI and USB devices and monitor
  # makers from (the package recommends them too)
  pci.ids usb.ids hwdata
  # desktop helpers used by the window's actions
  xdg-utils
  # test environment: a virtual display, network namespaces, file systems
  xvfb xauth x11-xserver-utils iproute2 e2fsprogs util-linux mount dmidecode
  # a print server of the tests' own, with a printer added by lpadmin
  cups-daemon cups-client
  # independent tools the device tests compare with: lspci, and edid-decode
  # (its output for the EDIDs of the test data is kept beside them)
  pciutils edid-decode
  # the shells whose completion scripts korvane-report makes (bash is there)
  zsh
  # localedef and the locale sources, to build non-UTF-8 locales in the tests
  locales
  # an rpm database and packages to build into it, for the librpm package list
  rpm
  # the Windows build: mingw-w64 cross compilers (posix threads) and Wine,
  # which runs the Windows tests headless under Xvfb
  mingw-w64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine wine64 libwine fonts-wine
  # the 32-bit build's tests: 32-bit Wine (i386), which runs 32-bit programs
  # in the 64-bit prefix under WOW64
  wine32:i386
  # the packages: the Debian package and its checks, the Windows installer
  dpkg-dev fakeroot lintian desktop-file-utils man-db nsis
  # the fleet test: Ansible and its linter, SSH hosts in network namespaces
  ansible ansible-lint openssh-server openssh-client
  # the metrics export, checked by promtool and scraped for real by a
  # node exporter and a Prometheus server on loopback
  prometheus prometheus-node-exporter
  # fleet.html opened in a real browser, driven over the DevTools protocol
  chromium python3-websocket
)
if ((bench)); then
  # bench/peers.sh: the timer and the peers the full report is compared with
  packages+=(hyperfine hwinfo lshw inxi time linux-perf)
fi

# wine32 is a package of the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
