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
