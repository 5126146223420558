#!/usr/bin/env bash
# Installs the build into a private DESTDIR with prefix /usr, checks the
# layout, validates the desktop entry, the AppStream metainfo and the manual
# page, and starts the installed command until it has loaded its signal
# library and (on the private X server of X11_DIR, when there is one) shown a
# window whose WM_CLASS is the desktop entry's StartupWMClass; then ends it
# with SIGTERM and expects a clean quit that saved the settings.
#   check-install.sh CMAKE BUILD_DIR APP_ID DOCDIR X11_DIR INSTALLED_DATA
# INSTALLED_DATA is where the program looks for its data files, relative to
# its executable's folder.
set -euo pipefail
cmake=$1 build=$2 id=$3 docdir=$4 x11=$5 installed_data=$6
source "$(dirname "$0")/../support/fixture-tools.sh"

for tool in desktop-file-validate appstreamcli groff; do
  if ! command -v "$tool" >/dev/null; then
    echo "the install check needs $tool (tools/install-deps --tests installs it)" >&2
    [ "${CI:-}" = "true" ] && exit 1
    exit 77
  fi
done

dest=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-install-XXXXXX")
app=""
cleanup() {
  [ -n "$app" ] && kill -KILL "$app" 2>/dev/null
  rm -rf "$dest"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$dest "$cmake" --install "$build" --prefix /usr >/dev/null
usr=$dest/usr

link=$usr/bin/kestrun
[ -L "$link" ] || fail "usr/bin/kestrun is not a symbolic link"
case $(readlink "$link") in /*) fail "usr/bin/kestrun points at an absolute path: $(readlink "$link")" ;; esac
exe=$(readlink -f "$link")
case $exe in "$usr"/lib*/kestrun/bin/kestrun) ;; *) fail "usr/bin/kestrun leads to $exe" ;; esac
[ -x "$exe" ] || fail "$exe is not executable"
folder=$(dirname "$(dirname "$exe")")
[ -f "$folder/Frameworks/libvuzozedeverizi.so" ] || fail "the application folder lacks Frameworks/libvuzozedeverizi.so"
# The data files lie in share/kestrun, where the program looks for them, and
# nothing of them (nor documentation) in the architecture-dependent folder.
data=$(readlink -m "$(dirname "$exe")/$installed_data")
[ "$data" = "$usr/share/kestrun" ] || fail "the program looks for its data in ${data#"$dest"/}, not usr/share/kestrun"
for file in mf-sked.txt hf-sked.txt NAVAREA.png; do
  [ -f "$data/$file" ] || fail "usr/share/kestrun lacks $file"
done
for file in README.md NOTICE AUTHORS data/README.md data/LICENSE.world-atlas; do
  [ -f "$dest/$docdir/$file" ] || fail "the documentation folder $docdir lacks $file"
done
# The README installed is the user's, not the developer's with its build commands.
! grep -q 'tools/run-app' "$dest/$docdir/README.md" || fail "the installed README.md is the developer's"
misplaced=$(find "$usr/lib" -name 'README*' -o -name 'LICENSE*' -o -name '*.png' -o -name '*.txt' -o -name Resources)
[ -z "$misplaced" ] || fail "documentation or data under usr/lib: $misplaced"

share=$usr/share
entry=$share/applications/$id.desktop metainfo=$share/metainfo/$id.metainfo.xml manual=$share/man/man1/kestrun.1
for file in "$entry" "$metainfo" "$manual" "$share/icons/hicolor/scalable/apps/$id.svg" \
            "$share"/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
  [ -f "$file" ] || fail "${file#"$dest"/} is missing"
done
unfilled=$(grep -l '@[A-Z_]*@' "$entry" "$metainfo" "$manual") && fail "placeholders left in $unfilled"
# Hints count too: each is to validate without a word.
complaints=$(desktop-file-validate "$entry" 2>&1) && [ -z "$complaints" ] || fail "desktop-file-validate: $complaints"
complaints=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli: $complaints"
! grep -q '^[EWIP]: ' <<<"$complaints" || fail "appstreamcli: $complaints"
complaints=$(groff -man -ww -z "$manual" 2>&1) && [ -z "$complaints" ] || fail "groff on the manual page: $complaints"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"

# The installed command, with a home of its own and no sound server, on the
# private X server when there is one.
display=""
[ -s "$x11/display" ] && display=$(cat "$x11/display")
platform=offscreen
[ -n "$display" ] && platform=xcb
home=$dest/home
mkdir -p "$home/run"
chmod 700 "$home/run"
HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  QT_QPA_PLATFORM=$platform DISPLAY=$display PULSE_SERVER=unix:/nonexistent/kestrun-no-server \
  JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=kestrun-no-server \
  "$link" &
app=$!
library=$folder/Frameworks/libvuzozedeverizi.so
loaded() {
  kill -0 "$app" 2>/dev/null || fail "usr/bin/kestrun ended before loading its signal library"
  grep -qF "$library" "/proc/$app/maps" 2>/dev/null
}
wait_until 60 loaded || fail "usr/bin/kestrun did not load $library within a minute"

# The class in WM_CLASS of a window of the application, as docks match it to
# the entry's StartupWMClass.
window_class() {
  local id
  for id in $(DISPLAY=$display xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    DISPLAY=$display xprop -id "$id" _NET_WM_PID | grep -q "= $app\$" || continue
    DISPLAY=$display xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = ".*", "\(.*\)"$/\1/p'
    return 0
  done
  return 1
}
if [ -n "$display" ]; then
  wait_until 60 window_class >/dev/null || fail "usr/bin/kestrun showed no window within a minute"
  shown=$(window_class)
  [ "$shown" = "$wm_class" ] || fail "the window's WM_CLASS class is \"$shown\", the entry's StartupWMClass \"$wm_class\""
else
  echo "no private X server (${x11}/skip: $(cat "$x11/skip" 2>/dev/null)): WM_CLASS not checked"
fi
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "usr/bin/kestrun ended with status $status on SIGTERM"
[ -f "$home/.local/share/Kestrun NAVTEX/Kestrun NAVTEX Prefs" ] || fail "usr/bin/kestrun saved no settings at quit"
echo "installed layout, validators, window class and start of usr/bin/kestrun: all good"
