#!/usr/bin/env bash
# Installs what is needed, makes optimised builds for Linux and 64-bit
# Windows, and puts the Debian package and the Windows installer into dist/:
#   dist/korvane_<version>_<arch>.deb    dist/korvane-<version>-win64.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-debian.sh"
cd "$root"
mkdir -p dist

# build preset, cpack generator, file pattern of the package, further
# targets the package holds
make_package() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" --target korvane korvane-report "${@:4}"
  rm -rf "build/$1/package"
  cpack --config "build/$1/CPackConfig.cmake" -G "$2" -B "build/$1/package" >/dev/null
  cp "build/$1/package/"$3 dist/
}
make_package release DEB '*.deb' korvane_completions
make_package windows-release NSIS '*.exe'
ls -l dist/
