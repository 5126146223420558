#!/usr/bin/env bash
# Installs the build into a private DESTDIR with prefix /usr, checks the
# layout, validates the desktop entry and the AppStream metainfo, and starts
# the installed command until it has loaded its signal library, then ends it
# with SIGTERM and expects a clean quit that saved the settings.
#   check-install.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail
cmake=$1 build=$2 id=$3

for tool in desktop-file-validate appstreamcli; do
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
for file in Frameworks/libvuzozedeverizi.so Resources/mf-sked.txt Resources/hf-sked.txt Resources/NAVAREA.png; do
  [ -f "$folder/$file" ] || fail "the application folder lacks $file"
done

share=$usr/share
for file in applications/$id.desktop metainfo/$id.metainfo.xml icons/hicolor/scalable/apps/$id.svg \
            icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png; do
  [ -f "$share/$file" ] || fail "usr/share/$file is missing"
done
# Hints count too: the entry is to validate without a word.
complaints=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) && [ -z "$complaints" ] ||
  fail "desktop-file-validate: $complaints"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli rejects the metainfo"

# The installed command, with a home of its own, no display and no sound server.
home=$dest/home
mkdir -p "$home/run"
chmod 700 "$home/run"
HOME=$home XDG_RUNTIME_DIR=$home/run XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
  QT_QPA_PLATFORM=offscreen PULSE_SERVER=unix:/nonexistent/kestrun-no-server \
  JACK_NO_START_SERVER=1 JACK_DEFAULT_SERVER=kestrun-no-server \
  "$link" &
app=$!
library=$folder/Frameworks/libvuzozedeverizi.so
for _ in $(seq 600); do
  grep -qF "$library" "/proc/$app/maps" 2>/dev/null && break
  kill -0 "$app" 2>/dev/null || fail "usr/bin/kestrun ended before loading its signal library"
  sleep 0.1
done
grep -qF "$library" "/proc/$app/maps" || fail "usr/bin/kestrun did not load $library within a minute"
kill -TERM "$app"
status=0
wait "$app" || status=$?
app=""
[ "$status" -eq 0 ] || fail "usr/bin/kestrun ended with status $status on SIGTERM"
[ -f "$home/.local/share/Kestrun NAVTEX/Kestrun NAVTEX Prefs" ] || fail "usr/bin/kestrun saved no settings at quit"
echo "installed layout, validators and start of usr/bin/kestrun: all good"
