#!/usr/bin/env bash
# Installs the built program into a private home folder with scripts/install.sh, checks
# the standard layout under ~/.local (program, help, recordings, desktop entry, icons,
# AppStream data, manual page), that the installed program finds its files and keeps the
# player's in the per-user data folder, and that uninstalling keeps the player's saved
# games unless asked to purge them.
set -u
source_dir=$1
build_dir=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { HOME=$home XDG_DATA_HOME= PATH=$home/.local/bin:$PATH bash "$source_dir/scripts/install.sh" "$@"; }

# What an install of the earlier kind left: the program folder with the executable in it.
mkdir -p "$home/.local/share/corvella" "$home/.local/share/applications"
cp "$build_dir/program/corvella" "$home/.local/share/corvella/corvella"
echo '[Desktop Entry]' >"$home/.local/share/applications/corvella.desktop"

run --build-dir "$build_dir" --no-build >"$home/log" 2>&1 || { cat "$home/log"; fail "install failed"; }
share=$home/.local/share
id=org.corvella.Corvella
for f in corvella/Corvelle.Hlp corvella/Sound/cvlnum08.wav applications/$id.desktop metainfo/$id.metainfo.xml \
         man/man6/corvella.6.gz icons/hicolor/16x16/apps/corvella.png icons/hicolor/256x256/apps/corvella.png; do
  [ -f "$share/$f" ] || fail "$f was not installed"
done
[ -x "$home/.local/bin/corvella" ] || fail "no program in ~/.local/bin"
for m in charts sound print; do
  [ -f "$home/.local/lib/corvella/libcorvella_$m.so" ] || fail "no $m module in ~/.local/lib/corvella"
done
for f in corvella/corvella applications/corvella.desktop; do
  [ -e "$share/$f" ] && fail "the earlier install's $f was left"
done
grep -qx "Exec=\"$home/.local/bin/corvella\"" "$share/applications/$id.desktop" || fail "the desktop entry does not start the installed program"
grep -qx 'Categories=Game;CardGame;' "$share/applications/$id.desktop" || fail "desktop entry categories"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/$id.desktop" || fail "the desktop entry does not validate"
else
  echo "note: desktop-file-validate is not installed; the entry was not validated"
fi
# The installed program reads its files from ~/.local/share/corvella and keeps the player's there.
HOME=$home XDG_DATA_HOME= "$home/.local/bin/corvella" --help >"$home/help" 2>&1 || fail "corvella --help failed"
grep -qx "  $share/corvella" "$home/help" || { cat "$home/help"; fail "the player's files are not kept in $share/corvella"; }

# the player's data survives a reinstall and an uninstall
mkdir -p "$share/corvella/RegularGamePlayers"
echo '"1"' >"$share/corvella/RegularGamePlayers/Sunday.CVL"
run --build-dir "$build_dir" --no-build >/dev/null 2>&1 || fail "reinstall failed"
[ -f "$share/corvella/RegularGamePlayers/Sunday.CVL" ] || fail "a reinstall lost a saved game"
run --uninstall >/dev/null || fail "uninstall failed"
[ -f "$share/corvella/RegularGamePlayers/Sunday.CVL" ] || fail "uninstall removed a saved game"
for f in corvella/Corvelle.Hlp corvella/Sound applications/$id.desktop metainfo/$id.metainfo.xml \
         man/man6/corvella.6.gz icons/hicolor/48x48/apps/corvella.png; do
  [ -e "$share/$f" ] && fail "$f was left behind"
done
[ -e "$home/.local/bin/corvella" ] && fail "the program was left behind"
[ -e "$home/.local/lib/corvella" ] && fail "the modules were left behind"
run --uninstall --purge >/dev/null || fail "purge failed"
[ -e "$share/corvella" ] && fail "--purge left the player's files"
echo "install, reinstall, uninstall and purge: all good"
exit 0
