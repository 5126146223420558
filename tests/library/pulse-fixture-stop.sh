#!/usr/bin/env bash
# Stops what pulse-fixture-start.sh started and removes DIR.
set -uo pipefail
source "$(dirname "$0")/../support/fixture-tools.sh"
stop_fixture "$1"
exit 0
