# Sourced by the test fixtures' start scripts.
# require_tools DIR WHAT TOOL...: returns when every TOOL is on PATH. Otherwise
# it says which are missing and ends the script: with a failure in CI, and
# elsewhere with success after leaving the reason in DIR/skip, so that the
# test can say why it skips.
require_tools() {
  local dir=$1 what=$2 tool
  shift 2
  local missing=()
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local message="$what needs: ${missing[*]} (tools/install-deps --tests installs them)"
  if [ "${CI:-}" = "true" ]; then
    echo "$message" >&2
    exit 1
  fi
  echo "$message" > "$dir/skip"
  echo "skipping: $message"
  exit 0
}

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds (returns 0) or SECONDS have passed on the clock (returns 1). The
# limit is time, not a count of tries, so a slow machine gets the same wait.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}
