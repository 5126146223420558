#!/usr/bin/env bash
# Builds what tools/run-app builds (tools/build --app) into a folder of its
# own, in a private mount namespace whose /usr has the test frameworks taken
# out: the headers, libraries, CMake and pkg-config files of GoogleTest and of
# Qt Test. A use of either by the application, whether in its configure step,
# as an include or at the link, fails this check as it fails the run command
# on a machine with only that command's packages. (Qt Test comes with
# qt6-base-dev, but the application keeps off it all the same.)
# The namespace needs root, which CI has; elsewhere the check skips (77)
# and says why.
#   check-app-build.sh SOURCE_DIR
set -euo pipefail

# Inside the namespace: check-app-build.sh --inside SOURCE_DIR WORK_DIR
if [ "$1" = --inside ]; then
  source_dir=$2 work=$3
  # /usr is overlaid with a layer in memory; what is removed from it is gone
  # from this namespace only. Where unshare could not make the mounts private
  # (in a chroot) and they are shared with the system outside, the first
  # mount would show there as well: it is taken back, and the check stops.
  mount -t tmpfs kestrun-hidden "$work/layer"
  if findmnt -n -o PROPAGATION "$work/layer" | grep -q shared; then
    umount "$work/layer"
    echo "the mounts here are shared with the system outside this chroot, so a mount namespace cannot keep its mounts to itself" > "$work/reason"
    exit 77
  fi
  mkdir "$work/layer/upper" "$work/layer/work"
  mount -t overlay kestrun-hidden -o "lowerdir=/usr,upperdir=$work/layer/upper,workdir=$work/layer/work" /usr
  find /usr/include /usr/lib /usr/local /usr/src \( -name gtest -o -name gmock -o -name googletest \
    -o -name GTest -o -name 'libgtest*' -o -name 'libgmock*' -o -name 'gtest*.pc' -o -name 'gmock*.pc' \
    -o -name QtTest -o -name Qt6Test -o -name 'libQt6Test*' -o -name Qt6Test.pc \) -prune -exec rm -rf {} +
  exec "$source_dir/tools/build" --app --build-dir "$work/build"
fi

source_dir=$1
# skip REASON: the check cannot run here; in CI that fails it.
skip() {
  if [ "${CI:-}" = "true" ]; then
    echo "the check of the run command's build cannot run: $1" >&2
    exit 1
  fi
  echo "skipping the check of the run command's build: $1"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "it needs root for a private mount namespace (unshare --mount), and runs as user $(id -un)"
# unshare makes the namespace's mounts private; in a chroot, whose / is no
# mount point, it cannot ("cannot change root filesystem propagation"), and
# the namespace keeps them as they are.
propagation=private
if ! refusal=$(unshare --mount --propagation private true 2>&1); then
  propagation=unchanged
  unshare --mount --propagation unchanged true 2>/dev/null ||
    skip "it needs a private mount namespace, and unshare --mount fails here: $refusal"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-app-build-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/layer"
status=0
unshare --mount --propagation "$propagation" "$0" --inside "$source_dir" "$work" || status=$?
[ "$status" -ne 77 ] || skip "$(cat "$work/reason")"
[ "$status" -eq 0 ] || exit "$status"
echo "the run command's build succeeds without the test frameworks"
