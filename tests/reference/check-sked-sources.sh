#!/usr/bin/env bash
# The shipped schedule files are what tools/make-sked-files makes from the
# source tables kept in the repository, byte for byte.
#   check-sked-sources.sh SOURCE_DIR
set -euo pipefail
src=$1
if ! command -v python3 >/dev/null; then
  echo "the schedule source check needs python3 (tools/install-deps --tests installs it)" >&2
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
fi
out=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-sked-XXXXXX")
trap 'rm -rf "$out"' EXIT
python3 "$src/tools/make-sked-files" "$src/tools/data-sources" "$out" >/dev/null
status=0
for file in mf-sked.txt hf-sked.txt; do
  cmp "$out/$file" "$src/Resources/data/$file" || status=1
done
[ $status -eq 0 ] || echo "Resources/data differs from what tools/make-sked-files makes; run tools/make-sked-files" >&2
exit $status
