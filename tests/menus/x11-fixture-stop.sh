#!/usr/bin/env bash
# Stops what x11-fixture-start.sh started (by the process ids it recorded) and removes DIR.
set -uo pipefail
dir=$1
for name in openbox xvfb; do
  [ -f "$dir/$name.pid" ] && kill -TERM "$(cat "$dir/$name.pid")" 2>/dev/null
done
sleep 0.2
rm -rf "$dir"
exit 0
