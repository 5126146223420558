#!/usr/bin/env bash
# Stops what pulse-fixture-start.sh started (by the process ids it recorded) and removes DIR.
set -uo pipefail
dir=$1
pids=()
[ -f "$dir/keepalive.pids" ] && mapfile -t pids < "$dir/keepalive.pids"
[ -f "$dir/daemon.pid" ] && pids+=("$(cat "$dir/daemon.pid")")
for pid in "${pids[@]}"; do
  kill -TERM "$pid" 2>/dev/null
done
for pid in "${pids[@]}"; do
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
done
rm -rf "$dir"
exit 0
