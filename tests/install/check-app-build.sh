#!/usr/bin/env bash
# Configures what tools/run-app builds (tools/build --app) into a folder of its
# own with GoogleTest and Qt Test made unfindable, as on a machine that has only
# the run command's packages. The application's sources are compiled by the
# main build with the same flags; what differs between the two is the
# configure step, so that is what this checks.
#   check-app-build.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-app-build-XXXXXX")
trap 'rm -rf "$dir"' EXIT
"$source_dir/tools/build" --app --configure-only --build-dir "$dir" \
  --no-warn-unused-cli -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
echo "the run command's build configures without the test frameworks"
