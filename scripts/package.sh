#!/usr/bin/env bash
# Builds the Debian package: corvella_VERSION_amd64.deb in BUILD_DIR (default build-package/).
# Its library dependencies are read off the executable by dpkg-shlibdeps.
#   scripts/package.sh [BUILD_DIR]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${1:-$source_dir/build-package}")
"$source_dir/scripts/deps.sh" --package
# Debian keeps games in /usr/games (the program finds its files in ../share/corvella from
# there too) and a program's private modules in /usr/lib/<multiarch>/corvella, out of the
# dynamic linker's way.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
"$source_dir/scripts/build-release.sh" "$build_dir" -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_LIBDIR="lib/$multiarch"
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/corvella_*_*.deb
