#!/usr/bin/env bash
# Runs check-app-build.sh where it cannot make a private mount namespace as
# it first asks, with stand-ins for id, unshare, findmnt, mount, umount and
# find, and expects it to run where it can and otherwise to say the real
# reason. The stand-in unshare makes no namespace, so every command of the
# check that changes the system must have a stand-in that only logs: the
# real find would remove the test frameworks from this system's /usr.
#   check-app-build-reasons.sh
set -euo pipefail
check=$(cd "$(dirname "$0")" && pwd)/check-app-build.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-app-build-reasons-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The stand-ins log their arguments to $work/calls. unshare refuses as
# FAKE_UNSHARE says: "none" nothing, "propagation" the private propagation
# (as in a chroot), "all" every namespace; it runs the command it is given
# in this namespace, and the mounts and find only log. findmnt gives
# FAKE_PROPAGATION.
mkdir "$work/bin" "$work/source"
cat > "$work/bin/id" <<'STUB'
#!/usr/bin/env bash
case $1 in -u) echo "$FAKE_UID" ;; -un) echo listener ;; esac
STUB
cat > "$work/bin/unshare" <<'STUB'
#!/usr/bin/env bash
echo "unshare $*" >> "$FAKE_CALLS"
for name in mount umount find; do
  [ "$(command -v "$name")" = "$(dirname "$0")/$name" ] || { echo "the stand-in for $name is not the one found" >&2; exit 99; }
done
[ "$FAKE_UNSHARE" != all ] || { echo "unshare: unshare failed: Operation not permitted" >&2; exit 1; }
if [ "$FAKE_UNSHARE" = propagation ] && [ "$3" = private ]; then
  echo "unshare: cannot change root filesystem propagation: Invalid argument" >&2
  exit 1
fi
shift 3
exec "$@"
STUB
cat > "$work/bin/findmnt" <<'STUB'
#!/usr/bin/env bash
echo "$FAKE_PROPAGATION"
STUB
for name in mount umount find; do
  printf '#!/usr/bin/env bash\necho "%s $*" >> "$FAKE_CALLS"\n' "$name" > "$work/bin/$name"
done
mkdir "$work/source/tools"
printf '#!/usr/bin/env bash\necho "build $*" >> "$FAKE_CALLS"\n' > "$work/source/tools/build"
chmod +x "$work/bin/"* "$work/source/tools/build"

failures=0
# check_case NAME UID UNSHARE PROPAGATION CI STATUS OUTPUT CALL: the check is
# to end with STATUS, print a line holding OUTPUT, and make a call holding CALL
# (none when CALL is "-").
check_case() {
  local name=$1 output status=0
  : > "$work/calls"
  output=$(PATH="$work/bin:$PATH" FAKE_CALLS="$work/calls" FAKE_UID=$2 FAKE_UNSHARE=$3 FAKE_PROPAGATION=$4 CI=$5 \
    "$check" "$work/source" 2>&1) || status=$?
  if [ "$status" -ne "$6" ] || ! grep -qF -- "$7" <<< "$output" || { [ "$8" != - ] && ! grep -qF -- "$8" "$work/calls"; }; then
    echo "FAIL: $name: expected status $6, a line with \"$7\" and a call with \"$8\"; got status $status:" >&2
    echo "$output" | sed 's/^/  /' >&2
    sed 's/^/  call: /' "$work/calls" >&2
    failures=$((failures + 1))
  fi
}

check_case "as root" 0 none private false 0 "succeeds without the test frameworks" "unshare --mount --propagation private"
check_case "in a chroot" 0 propagation private false 0 "succeeds without the test frameworks" \
  "unshare --mount --propagation unchanged"
check_case "in a chroot the build runs" 0 propagation private false 0 "succeeds" "build --app --build-dir"
check_case "in a chroot the frameworks are taken out" 0 propagation private false 0 "succeeds" "find /usr/include"
check_case "as a user" 1000 none private false 77 "needs root" -
check_case "as a user in CI" 1000 none private true 1 "needs root" -
check_case "no namespaces" 0 all private false 77 "unshare --mount fails here: unshare: unshare failed: Operation not permitted" -
check_case "shared mounts" 0 propagation shared false 77 "shared with the system outside this chroot" "umount"
check_case "shared mounts in CI" 0 propagation shared true 1 "shared with the system outside this chroot" "umount"
[ "$failures" -eq 0 ] || exit 1
echo "the run command's build check runs where it can and says why where it cannot"
