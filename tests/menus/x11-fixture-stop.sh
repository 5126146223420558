#!/usr/bin/env bash
# Stops what x11-fixture-start.sh started (by the process ids it recorded) and
# removes DIR once they have ended: an X server still shutting down removes its
# display's socket late, which would cut off the next server given that display.
set -uo pipefail
dir=$1
source "$(dirname "$0")/../support/fixture-tools.sh"
pids=()
for name in openbox xvfb; do
  [ -f "$dir/$name.pid" ] && pids+=("$(cat "$dir/$name.pid")")
done
for pid in "${pids[@]}"; do
  kill -TERM "$pid" 2>/dev/null
done
for pid in "${pids[@]}"; do
  wait_until 30 bash -c "! kill -0 $pid 2>/dev/null" || kill -KILL "$pid" 2>/dev/null
done
rm -rf "$dir"
exit 0
