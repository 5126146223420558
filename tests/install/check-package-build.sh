#!/usr/bin/env bash
# Configures a packager's build (BUILD_TESTING=OFF) in a folder of its own and
# expects it to build the application without the checks that compile each
# header alone, which only builds with tests need.
#   check-package-build.sh CMAKE SOURCE_DIR
set -euo pipefail
cmake=$1 source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-package-build-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cmake" -S "$source_dir" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF > "$work.log" 2>&1 ||
  { cat "$work.log" >&2; rm -f "$work.log"; exit 1; }
rm -f "$work.log"
targets=$("$cmake" --build "$work" -- -t targets all)
status=0
if ! grep -q '^kestrun:' <<< "$targets"; then
  echo "FAIL: the package build has no target kestrun" >&2
  status=1
fi
if checks=$(grep -c 'verify_interface_header_set' <<< "$targets"); then
  echo "FAIL: the package build compiles the headers alone ($checks targets), as only builds with tests need:" >&2
  grep 'verify_interface_header_set' <<< "$targets" | head -5 >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "the package build compiles no header checks"
exit "$status"
