#!/usr/bin/env bash
# Runs check-app-build.sh on small source folders, each with a tools/build
# that configures and builds it as the real one does with --app, and expects
# it to fail on every use of a test framework (configure, include, link) and
# to pass where there is none.
#   check-app-build-cases.sh
set -euo pipefail
check=$(dirname "$0")/check-app-build.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrun-app-build-cases-XXXXXX")
trap 'rm -rf "$work"' EXIT

# check_case NAME EXPECTED CMAKE_LINES SOURCE_LINES: EXPECTED is pass or fail.
failures=0
check_case() {
  local name=$1 expected=$2 cmake_lines=$3 source_lines=$4 source=$work/$1 got
  mkdir -p "$source/tools"
  cat > "$source/tools/build" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$1" = --app ] && [ "$2" = --build-dir ]
cmake -S . -B "$3" -G Ninja >/dev/null
cmake --build "$3"
EOF
  chmod +x "$source/tools/build"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(app CXX)\nadd_executable(app main.cpp)\n%s\n' \
    "$cmake_lines" > "$source/CMakeLists.txt"
  printf '%s\nint main() { return 0; }\n' "$source_lines" > "$source/main.cpp"
  local status=0
  "$check" "$source" > "$work/$name.log" 2>&1 || status=$?
  if [ "$status" -eq 77 ]; then
    cat "$work/$name.log"
    exit 77
  fi
  got=pass
  [ "$status" -eq 0 ] || got=fail
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $name: the check should $expected, but did $got:" >&2
    cat "$work/$name.log" >&2
    failures=$((failures + 1))
  fi
}

check_case clean pass "" ""
check_case gtest_configure fail "find_package(GTest REQUIRED)" ""
check_case gtest_include fail "" "#include <gtest/gtest_prod.h>"
check_case gtest_link fail "target_link_libraries(app PRIVATE gtest)" ""
check_case qttest_configure fail "find_package(Qt6 REQUIRED COMPONENTS Test)" ""
check_case qttest_include fail "find_package(Qt6 REQUIRED COMPONENTS Core)
target_link_libraries(app PRIVATE Qt6::Core)" "#include <QtTest/QTest>"
[ "$failures" -eq 0 ] || exit 1
echo "the run command's build check catches each use of a test framework"
