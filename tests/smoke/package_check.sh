#!/usr/bin/env bash
# Checks the Debian package as a packager and a user would: what it installs, its computed
# dependencies, lintian (no errors), the AppStream data and the desktop entry; then runs the
# program unpacked from it on a private X server and checks that it reads its files from
# share/corvella and keeps the player's in ~/.local/share/corvella, writing nothing beside
# itself.
#   tests/smoke/package_check.sh PACKAGE.deb VERSION
set -u
deb=$(realpath "$1")
version=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
xvfb="" app=""
trap '[ -n "$app" ] && kill $app 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT

[ "$(basename "$deb")" = "corvella_${version}_amd64.deb" ] || fail "the package is named $(basename "$deb")"
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "the package does not unpack"
id=org.corvella.Corvella
modules=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/corvella
for f in usr/games/corvella $modules/libcorvella_charts.so $modules/libcorvella_sound.so $modules/libcorvella_print.so usr/share/corvella/Corvelle.Hlp usr/share/corvella/Sound/cvlnum08.wav \
         usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml usr/share/man/man6/corvella.6.gz \
         usr/share/icons/hicolor/48x48/apps/corvella.png usr/share/doc/corvella/copyright usr/share/doc/corvella/changelog.gz; do
  [ -f "$root/$f" ] || fail "the package does not install /$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6multimedia6 libqt6charts6 libc6 fonts-liberation fonts-dejavu-core; do
  case $depends in *"$d"*) ;; *) fail "Depends lacks $d: $depends" ;; esac
done
lintian --fail-on error "$deb" >"$work/lintian" 2>&1
status=$?
grep -v 'root privileges' "$work/lintian"
[ $status -eq 0 ] || fail "lintian reports errors"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >/dev/null ||
  { appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"; fail "the AppStream data does not validate"; }
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
[ "$("$root/usr/games/corvella" --version)" = "corvella $version" ] || fail "--version"

for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "SKIP the run: $tool is not installed"; exit 0; }
done
source "$(dirname "$0")/x_session.sh"
start_x_server 1024x768 || fail "Xvfb did not start"
(cd "$root" && find . | sort) >"$work/before"
mkdir -p "$work/home"
HOME=$work/home XDG_DATA_HOME= DISPLAY=:$n QT_QPA_PLATFORM=xcb "$root/usr/games/corvella" >"$work/log" 2>&1 &
app=$!
wait_for_window $app || exit 1
exit_from_game_selection
wait_for_end $app || exit 1
wait $app || { cat "$work/log"; fail "the program's exit status was $?"; }
app=""
data=$work/home/.local/share/corvella
for d in RegularGamePlayers TournamentPlayers Tournaments; do
  [ -d "$data/$d" ] || fail "$d was not created in ~/.local/share/corvella"
done
[ -f "$data/Options" ] || fail "Options was not written in ~/.local/share/corvella"
(cd "$root" && find . | sort) >"$work/after"
cmp -s "$work/before" "$work/after" || { diff "$work/before" "$work/after"; fail "the program wrote beside itself"; }
if grep -q "cannot be opened\|cannot be written" "$work/log"; then cat "$work/log"; fail "the program could not find its files"; fi
echo "package $(basename "$deb"): contents, dependencies, lintian, AppStream, desktop entry and a run: all good"
