#!/usr/bin/env bash
# Installs Corvella for the current user, like a desktop game:
#   ~/.local/share/corvella/              the program folder (the game writes its data beside itself)
#   ~/.local/bin/corvella                 the launcher on the PATH
#   ~/.local/share/applications/corvella.desktop and the icon in the hicolor theme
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
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "install.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

data_home=${XDG_DATA_HOME:-$HOME/.local/share}
program_dir="$data_home/corvella"
bin_dir="$HOME/.local/bin"
launcher="$bin_dir/corvella"
desktop_file="$data_home/applications/corvella.desktop"
icon_root="$data_home/icons/hicolor"
icon_sizes=(16 22 24 32 48 64 128 256)

refresh_desktop() {
  command -v update-desktop-database >/dev/null && update-desktop-database -q "$data_home/applications" 2>/dev/null || true
  command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$icon_root" 2>/dev/null || true
}

if [ $action = uninstall ]; then
  rm -f "$launcher" "$desktop_file"
  for s in "${icon_sizes[@]}"; do rm -f "$icon_root/${s}x${s}/apps/corvella.png"; done
  if [ $purge = 1 ]; then
    rm -rf "$program_dir"
    echo "Removed Corvella and everything it kept in $program_dir."
  else
    # What the program ships goes; what the player made stays.
    rm -rf "$program_dir/corvella" "$program_dir/Corvelle.Hlp" "$program_dir/Sound" \
      "$program_dir/libcorvella_sound.so" "$program_dir/libcorvella_print.so"
    rmdir "$program_dir" 2>/dev/null || true
    if [ -d "$program_dir" ]; then
      echo "Removed Corvella. Saved games, tournaments and settings stay in $program_dir"
      echo "(scripts/install.sh --uninstall --purge removes them too)."
    else
      echo "Removed Corvella."
    fi
  fi
  refresh_desktop
  exit 0
fi

if [ $build = 1 ]; then
  "$source_dir/scripts/deps.sh"
  "$source_dir/scripts/build-release.sh" "$build_dir"
fi
[ -x "$build_dir/program/corvella" ] || { echo "install.sh: no program in $build_dir (build it first)" >&2; exit 1; }

mkdir -p "$program_dir" "$bin_dir" "$data_home/applications"
# The same program folder as the build's; the player's data in it is left alone.
cmake --install "$build_dir" --prefix "$program_dir" >/dev/null

cat >"$launcher.tmp" <<LAUNCHER
#!/bin/sh
exec "$program_dir/corvella" "\$@"
LAUNCHER
chmod 755 "$launcher.tmp"
mv "$launcher.tmp" "$launcher"

for s in "${icon_sizes[@]}"; do
  icon="$build_dir/desktop/hicolor/${s}x${s}/apps/corvella.png"
  [ -f "$icon" ] || { echo "install.sh: the icon $icon is missing (build the desktop_icons target)" >&2; exit 1; }
  install -D -m 644 "$icon" "$icon_root/${s}x${s}/apps/corvella.png"
done

cat >"$desktop_file" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Corvella
GenericName=Pinochle
Comment=Double-deck partnership Pinochle against the computer
Exec="$program_dir/corvella"
Icon=corvella
Terminal=false
Categories=Game;CardGame;
Keywords=pinochle;cards;
DESKTOP
refresh_desktop

echo "Installed Corvella in $program_dir"
case ":$PATH:" in
  *":$bin_dir:"*) echo "Start it with: corvella" ;;
  *) echo "Start it with: $launcher  (add $bin_dir to your PATH to type just corvella)" ;;
esac
