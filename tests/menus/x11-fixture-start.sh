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
start_guarded "$dir" xvfb 900 /dev/null Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$dir/xvfb.log" 2>&1
wait_until 60 test -s "$dir/display.number" || true
exec {fd}>&-
if [ ! -s "$dir/display.number" ]; then
  echo "the private X server did not start:" >&2
  cat "$dir/xvfb.log" >&2 || true
  exit 1
fi
display=":$(head -1 "$dir/display.number")"
echo "$display" > "$dir/display"

# The display number can come before the server takes connections; openbox,
# which gives up at once when it cannot connect, starts only once it does.
x_ready() { DISPLAY="$display" xprop -root >/dev/null 2>&1; }
if ! wait_until 60 x_ready; then
  echo "the private X server at $display takes no connections:" >&2
  cat "$dir/xvfb.log" >&2 || true
  exit 1
fi

mkdir -p "$dir/home"
wm_ready() { DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
openbox_ended() { group_ended "$(cut -d' ' -f1 "$dir/openbox.pid")"; }
# An openbox that could not connect ends at once; it is started again, twice at most.
for attempt in 1 2 3; do
  HOME="$dir/home" DISPLAY="$display" start_guarded "$dir" openbox 900 /dev/null openbox --sm-disable >>"$dir/openbox.log" 2>&1
  wait_until 60 eval 'wm_ready || openbox_ended' || true
  wm_ready && break
done
if ! wm_ready; then
  echo "openbox did not take the private X server:" >&2
  cat "$dir/openbox.log" >&2 || true
  exit 1
fi
echo "private X server ready at $display with openbox"
