#!/usr/bin/env bash
# Starts a private PulseAudio daemon for the live capture tests:
#   pulse-fixture-start.sh DIR SINK=DESCRIPTION...
# one null sink per argument, named SINK and described DESCRIPTION (the
# library lists its monitor as "Monitor of DESCRIPTION"), and a silent
# keep-alive stream into every sink so that capture starts without a late
# first buffer; it fails unless each keep-alive plays (pulse-fixture-check.sh).
# Everything lives under DIR; nothing reaches another sound server and no ALSA
# configuration is written. Without the packages it leaves DIR/skip (outside
# CI) so the test can say why it skips.
set -euo pipefail
dir=$1
shift
sinks=()
descriptions=()
for pair in "$@"; do
  sinks+=("${pair%%=*}")
  descriptions+=("${pair#*=}")
done

source "$(dirname "$0")/../support/fixture-tools.sh"
stop_fixture "$dir"
mkdir -p "$dir"
require_tools "$dir" "live capture test" pulseaudio pactl paplay pacat timeout

mkdir -p "$dir/run" "$dir/home"
chmod 700 "$dir/run"
socket="$dir/run/native"
export XDG_RUNTIME_DIR="$dir/run" HOME="$dir/home" PULSE_SERVER="unix:$socket" PULSE_CLIENTCONFIG="$dir/client.conf"
echo "autospawn = no" > "$dir/client.conf"

{
  echo "load-module module-native-protocol-unix auth-anonymous=1 socket=$socket"
  for i in "${!sinks[@]}"; do
    echo "load-module module-null-sink sink_name=${sinks[$i]} rate=48000 channels=2" \
         "sink_properties=\"device.description='${descriptions[$i]}'\""
  done
} > "$dir/daemon.pa"

start_guarded "$dir" daemon 900 /dev/null pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -F "$dir/daemon.pa" --log-target="file:$dir/pulseaudio.log" >/dev/null 2>&1

if ! wait_until 60 pactl info >/dev/null 2>&1; then
  echo "the private PulseAudio daemon did not start:" >&2
  cat "$dir/pulseaudio.log" >&2 || true
  exit 1
fi

for sink in "${sinks[@]}"; do
  start_guarded "$dir" "keepalive-$sink" 900 /dev/zero pacat --playback --device="$sink" --raw \
    --format=s16le --rate=48000 --channels=2 >/dev/null 2>&1
done
"$(dirname "$0")/pulse-fixture-check.sh" "$dir" >/dev/null
echo "private PulseAudio daemon ready at $socket with sinks: ${descriptions[*]}"
