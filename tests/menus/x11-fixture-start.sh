#!/usr/bin/env bash
# Starts a private X server with a window manager for the window-placement
# test: x11-fixture-start.sh DIR. DIR/display receives the display name.
# Without the packages it leaves DIR/skip (outside CI) so the test can say
# why it skips.
set -euo pipefail
dir=$1
source "$(dirname "$0")/../support/fixture-tools.sh"
stop_fixture "$dir"
mkdir -p "$dir"
require_tools "$dir" "window-manager test" Xvfb openbox xprop timeout

# -displayfd picks a free display; timeout ends both even if the cleanup never runs.
exec {fd}>"$dir/display.number"
start_guarded "$dir" xvfb 900 Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp </dev/null >"$dir/xvfb.log" 2>&1
wait_until 60 test -s "$dir/display.number" || true
exec {fd}>&-
if [ ! -s "$dir/display.number" ]; then
  echo "the private X server did not start:" >&2
  cat "$dir/xvfb.log" >&2 || true
  exit 1
fi
display=":$(head -1 "$dir/display.number")"
echo "$display" > "$dir/display"

mkdir -p "$dir/home"
HOME="$dir/home" DISPLAY="$display" start_guarded "$dir" openbox 900 openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1
wm_ready() { DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
if ! wait_until 60 wm_ready; then
  echo "openbox did not take the private X server:" >&2
  cat "$dir/openbox.log" >&2 || true
  exit 1
fi
echo "private X server ready at $display with openbox"
