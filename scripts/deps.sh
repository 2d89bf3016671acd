#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev qt6-qpa-plugins
  libgtest-dev libgmock-dev
  fonts-liberation fonts-dejavu-core
)
# Building the Debian package: dpkg-shlibdeps reads the library dependencies, file finds the binaries.
package_tools=(dpkg-dev file)
if [ "${1:-}" = "--package" ]; then
  packages+=("${package_tools[@]}")
fi
if [ "${1:-}" = "--test" ]; then
  # The package again, and the checks of what it installs.
  packages+=("${package_tools[@]}" lintian appstream)
  # clang and its runtime (libFuzzer, the sanitizers): the clang build and the fuzz targets.
  # openbox: bench/startup.sh times the start-up with a window manager too. valgrind:
  # bench/instructions.sh counts the instructions of a hand.
  packages+=(xvfb xauth xdotool libxcb-xtest0-dev imagemagick pulseaudio pulseaudio-utils sox libbenchmark-dev poppler-utils desktop-file-utils clang libclang-rt-14-dev
             openbox valgrind)
  # The screen-reader test: its own D-Bus session with the accessibility bus, a client on it;
  # and the screen reader itself with its speech server, to play a hand by ear.
  packages+=(dbus at-spi2-core python3-pyatspi orca speech-dispatcher)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
