#!/usr/bin/env bash
# Builds what tools/run-app builds (tools/build --app) into a folder of its
# own, in a private mount namespace whose /usr has the test frameworks taken
# out: the headers, libraries, CMake and pkg-config files of GoogleTest and of
# Qt Test. A use of either by the application, whether in its configure step,
# as an include or at the link, fails this check as it fails the run command
# on a machine with only that command's packages. (Qt Test comes with
# qt6-base-dev, but the application keeps off it all the same.)
# The namespace needs root, which CI has; elsewhere the check skips (77).
#   check-app-build.sh SOURCE_DIR
set -euo pipefail

# Inside the namespace: check-app-build.sh --inside SOURCE_DIR WORK_DIR
if [ "$1" = --inside ]; then
  source_dir=$2 work=$3
  # /usr is overlaid with a layer in memory; what is removed from it is gone
  # from this namespace only.
  mount -t tmpfs kestrun-hidden "$work/layer"
  mkdir "$work/layer/upper" "$work/layer/work"
  mount -t overlay kestrun-hidden -o "lowerdir=/usr,upperdir=$work/layer/upper,workdir=$work/layer/work" /usr
  find /usr/include /usr/lib /usr/local /usr/src \( -name gtest -o -name gmock -o -name googletest \
    -o -name GTest -o -name 'libgtest*' -o -name 'libgmock*' -o -name 'gtest*.pc' -o -name 'gmock*.pc' \
    -o -name QtTest -o -name Qt6Test -o -name 'libQt6Test*' -o -name Qt6Test.pc \) -prune -exec rm -rf {} +
  exec "$source_dir/tools/build" --app --build-dir "$work/build"
fi

source_dir=$1
if [ "$(id -u)" -ne 0 ] || ! unshare --mount true 2>/dev/null; then
  message="the check of the run command's build needs root for a private mount namespace (unshare --mount)"
  if [ "${CI:-}" = "true" ]; then
    echo "$message" >&2
    exit 1
  fi
  echo "skipping: $message"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-app-build-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/layer"
unshare --mount --propagation private "$0" --inside "$source_dir" "$work"
echo "the run command's build succeeds without the test frameworks"
