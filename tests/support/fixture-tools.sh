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

# Fixture processes run under `timeout`, which leads a process group of its
# own, so each is recorded by that group's id and stopped with everything it
# started. The record holds the leader's start time too, so that a stale record
# never stops an unrelated group that got the same number later.

# start_time PID: the process's start time in clock ticks since boot, or nothing.
start_time() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }  # the fields after the command name, which may hold spaces
  echo "$stat" | cut -d' ' -f20
}

# start_guarded DIR NAME SECONDS INPUT COMMAND...: starts COMMAND in the
# background under `timeout SECONDS` (which ends it even if no stop script ever
# runs), reading the file INPUT, and records the group in DIR/NAME.pid as
# "GROUP START_TIME". The input is given here because bash, with job control
# off, gives a background command /dev/null as its input in place of what was
# redirected into the function.
start_guarded() {
  local dir=$1 name=$2 seconds=$3 input=$4
  shift 4
  timeout "$seconds" "$@" <"$input" &
  echo "$! $(start_time $!)" > "$dir/$name.pid"
}

# recorded_group DIR NAME: prints the group recorded in DIR/NAME.pid when its
# leader is still the process start_guarded started (timeout, which ends with
# its command); fails otherwise.
recorded_group() {
  local group started
  read -r group started < "$1/$2.pid" 2>/dev/null || true
  [[ ${group:-} =~ ^[0-9]+$ ]] && [ "$group" -gt 1 ] && [ -n "${started:-}" ] &&
    [ "$(start_time "$group")" = "$started" ] && echo "$group"
}

# group_ended GROUP: true when no process of the group is left.
group_ended() { ! kill -0 -- "-$1" 2>/dev/null; }

# stop_fixture DIR: ends every process group recorded in DIR/*.pid whose
# leader is still the process recorded (SIGTERM, then SIGKILL to what is left
# after ten seconds), waits until they have all gone and removes DIR. A start
# script calls it first, so that a start run again (ctest --repeat) does not
# leave the earlier start's processes behind.
stop_fixture() {
  local dir=$1 file group
  local groups=()
  for file in "$dir"/*.pid; do
    [ -f "$file" ] || continue
    group=$(recorded_group "$dir" "$(basename "$file" .pid)") && groups+=("$group")
  done
  for group in "${groups[@]}"; do
    kill -TERM -- "-$group" 2>/dev/null
  done
  for group in "${groups[@]}"; do
    if ! wait_until 10 group_ended "$group"; then
      kill -KILL -- "-$group" 2>/dev/null
      wait_until 10 group_ended "$group" || echo "process group $group did not end" >&2
    fi
  done
  rm -rf "$dir"
}
