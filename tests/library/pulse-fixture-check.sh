#!/usr/bin/env bash
# Checks that every keep-alive stream that pulse-fixture-start.sh started into
# the private daemon of DIR still runs and plays into its sink:
#   pulse-fixture-check.sh DIR
# A keep-alive plays once its sink holds a stream of its process with samples
# buffered. One that does not play yet is waited for up to a minute; one whose
# command has ended fails at once. Where the fixture was skipped for want of
# its packages, so is the check (exit status 77). A daemon that does not
# answer within ten seconds fails the check instead of holding it.
set -euo pipefail
dir=$1
if [ -f "$dir/skip" ]; then
  echo "skipping: $(cat "$dir/skip")"
  exit 77
fi
source "$(dirname "$0")/../support/fixture-tools.sh"
export LC_ALL=C PULSE_SERVER="unix:$dir/run/native" PULSE_CLIENTCONFIG="$dir/client.conf"
fail() { echo "FAIL: $*" >&2; exit 1; }

declare -A sink_names
while IFS=$'\t' read -r index name _; do
  sink_names[$index]=$name
done < <(timeout 10 pactl list short sinks)

# The daemon's streams, one line each: SINK_INDEX PID BUFFERED_MICROSECONDS.
streams() {
  timeout 10 pactl list sink-inputs | awk '
    function put() { if (pid != "") print sink, pid, buffered }
    /^Sink Input #/ { put(); sink = pid = buffered = "" }
    /^\tSink: / { sink = $2 }
    /^\tBuffer Latency: / { buffered = $3 }
    /application\.process\.id = / { gsub(/"/, "", $3); pid = $3 }
    END { put() }'
}

# playing SINK GROUP: a process of GROUP plays samples into SINK.
playing() {
  local index pid buffered
  while read -r index pid buffered; do
    [ "${sink_names[$index]:-}" = "$1" ] && [ "${buffered:-0}" -gt 0 ] &&
      [ "$(ps -o pgid= -p "$pid" | tr -d ' ')" = "$2" ] && return 0
  done < <(streams)
  return 1
}

# settled NAME SINK: the keep-alive of DIR/NAME.pid plays into SINK, or has ended.
settled() {
  local group
  group=$(recorded_group "$dir" "$1") || return 0
  playing "$2" "$group"
}

count=0
for file in "$dir"/keepalive-*.pid; do
  [ -f "$file" ] || continue
  name=$(basename "$file" .pid)
  sink=${name#keepalive-}
  wait_until 60 settled "$name" "$sink" || true
  group=$(recorded_group "$dir" "$name") || fail "the keep-alive stream into $sink has ended"
  playing "$sink" "$group" || fail "the keep-alive stream into $sink plays nothing"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no keep-alive stream recorded in $dir"
echo "$count keep-alive streams playing"
