#!/usr/bin/env bash
# Installs Corvella for the current user in the standard layout under ~/.local:
#   ~/.local/bin/corvella                          the program
#   ~/.local/lib/corvella/                         its chart module, loaded at the first chart
#   ~/.local/share/corvella/                       its help file and recordings, and the
#                                                  player's saved games, tournaments and settings
#   ~/.local/share/applications, icons/hicolor, metainfo, man/man6   the desktop entry,
#                                                  the icon, the AppStream data, the manual page
#
#   scripts/install.sh                    builds (installing missing packages) and installs
#   scripts/install.sh --uninstall        removes all of it but the player's saved games,
#                                         tournaments and settings
#   scripts/install.sh --uninstall --purge   removes those as well
#   --build-dir DIR                       build in DIR (default build/)
#   --no-build                            install what DIR already holds
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir="$source_dir/build"
action=install purge=0 build=1
while [ $# -gt 0 ]; do
  case $1 in
    --uninstall) action=uninstall ;;
    --purge) purge=1 ;;
    --build-dir) build_dir=$(realpath -m "$2"); shift ;;
    --no-build) build=0 ;;
    -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
    *) echo "install.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

prefix="$HOME/.local"
share="$prefix/share"
bin_dir="$prefix/bin"
program="$bin_dir/corvella"
# Where the program keeps the player's files (it says so in corvella --help).
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}"
case $data_dir in /*) ;; *) data_dir="$HOME/.local/share" ;; esac
data_dir="$data_dir/corvella"
id=org.corvella.Corvella
desktop_file="$share/applications/$id.desktop"
icon_sizes=(16 22 24 32 48 64 128 256)

refresh_desktop() {
  command -v update-desktop-database >/dev/null && update-desktop-database -q "$share/applications" 2>/dev/null || true
  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$share/icons/hicolor" 2>/dev/null || true
}

# What an install of the program folder kind left: the executable and the entry beside the data.
remove_earlier_layout() {
  rm -f "$share/corvella/corvella" "$share/applications/corvella.desktop"
}

if [ $action = uninstall ]; then
  remove_earlier_layout
  rm -f "$program" "$desktop_file" "$share/metainfo/$id.metainfo.xml" "$share/man/man6/corvella.6.gz"
  rm -rf "$prefix/lib/corvella"
  rm -rf "$share/corvella/Corvelle.Hlp" "$share/corvella/Sound" "$share/doc/corvella"
  for s in "${icon_sizes[@]}"; do rm -f "$share/icons/hicolor/${s}x${s}/apps/corvella.png"; done
  rmdir "$share/corvella" 2>/dev/null || true
  if [ $purge = 1 ]; then
    rm -rf "$data_dir"
    echo "Removed Corvella and everything it kept in $data_dir."
  elif [ -d "$data_dir" ]; then
    echo "Removed Corvella. Saved games, tournaments and settings stay in $data_dir"
    echo "(scripts/install.sh --uninstall --purge removes them too)."
  else
    echo "Removed Corvella."
  fi
  refresh_desktop
  exit 0
fi

if [ $build = 1 ]; then
  "$source_dir/scripts/deps.sh"
  "$source_dir/scripts/build-release.sh" "$build_dir"
fi
[ -x "$build_dir/program/corvella" ] || { echo "install.sh: no program in $build_dir (build it first)" >&2; exit 1; }
[ -f "$build_dir/desktop/hicolor/256x256/apps/corvella.png" ] ||
  { echo "install.sh: $build_dir holds no icons (build the shipped target)" >&2; exit 1; }

remove_earlier_layout
# The player's files in share/corvella are left alone: the install only adds its own.
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
# A desktop session may not have ~/.local/bin on its PATH: the entry names the program in full.
sed -i "s|^Exec=corvella\$|Exec=\"$program\"|" "$desktop_file"
refresh_desktop

echo "Installed Corvella in $prefix (your games and settings are kept in $data_dir)"
case ":$PATH:" in
  *":$bin_dir:"*) echo "Start it with: corvella" ;;
  *) echo "Start it with: $program  (add $bin_dir to your PATH to type just corvella)" ;;
esac
