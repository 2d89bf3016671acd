#!/usr/bin/env bash
# Installs the built program into a private home folder with scripts/install.sh, checks
# the program folder, launcher, desktop entry and icons, and that uninstalling keeps the
# player's saved games unless asked to purge them.
set -u
source_dir=$1
build_dir=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { HOME=$home XDG_DATA_HOME= PATH=$home/.local/bin:$PATH bash "$source_dir/scripts/install.sh" "$@"; }

run --build-dir "$build_dir" --no-build >"$home/log" 2>&1 || { cat "$home/log"; fail "install failed"; }
share=$home/.local/share
for f in corvella/corvella corvella/Corvelle.Hlp corvella/Sound/cvlnum08.wav corvella/libcorvella_sound.so \
         corvella/libcorvella_print.so applications/corvella.desktop \
         icons/hicolor/16x16/apps/corvella.png icons/hicolor/256x256/apps/corvella.png; do
  [ -f "$share/$f" ] || fail "$f was not installed"
done
[ -x "$home/.local/bin/corvella" ] || fail "no launcher"
grep -q "$share/corvella/corvella" "$home/.local/bin/corvella" || fail "the launcher does not start the installed program"
grep -qx 'Categories=Game;CardGame;' "$share/applications/corvella.desktop" || fail "desktop entry categories"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/corvella.desktop" || fail "the desktop entry does not validate"
else
  echo "note: desktop-file-validate is not installed; the entry was not validated"
fi
# cmake --install makes the same program folder as the build's
(cd "$build_dir/program" && find . -type f | sort) >"$home/built"
(cd "$share/corvella" && find . -type f | sort) >"$home/installed"
cmp -s "$home/built" "$home/installed" || { diff "$home/built" "$home/installed"; fail "the program folders differ"; }

# the player's data survives a reinstall and an uninstall
mkdir -p "$share/corvella/RegularGamePlayers"
echo '"1"' >"$share/corvella/RegularGamePlayers/Sunday.CVL"
run --build-dir "$build_dir" --no-build >/dev/null 2>&1 || fail "reinstall failed"
[ -f "$share/corvella/RegularGamePlayers/Sunday.CVL" ] || fail "a reinstall lost a saved game"
run --uninstall >/dev/null || fail "uninstall failed"
[ -f "$share/corvella/RegularGamePlayers/Sunday.CVL" ] || fail "uninstall removed a saved game"
for f in corvella/corvella corvella/Sound corvella/libcorvella_sound.so corvella/libcorvella_print.so \
         applications/corvella.desktop icons/hicolor/48x48/apps/corvella.png; do
  [ -e "$share/$f" ] && fail "$f was left behind"
done
[ -e "$home/.local/bin/corvella" ] && fail "the launcher was left behind"
run --uninstall --purge >/dev/null || fail "purge failed"
[ -e "$share/corvella" ] && fail "--purge left the program folder"
echo "install, reinstall, uninstall and purge: all good"
exit 0
