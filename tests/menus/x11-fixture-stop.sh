#!/usr/bin/env bash
# Stops what x11-fixture-start.sh started and removes DIR once they have ended:
# an X server still shutting down removes its display's socket late, which
# would cut off the next server given that display.
set -uo pipefail
source "$(dirname "$0")/../support/fixture-tools.sh"
stop_fixture "$1"
exit 0
