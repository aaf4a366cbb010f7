#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the optimised build and the kill test
# on it, then the AddressSanitizer + UndefinedBehaviorSanitizer build, a bounded fuzz
# run of the save record, and an install check that another CMake project can
# find_package the library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
start=$(date +%s)
# Each phase's time as it ends ("test.sh: asan build 301 s"), so that a reader of the
# output sees where the minutes go.
phase_start=$start
phase() {
  local now
  now=$(date +%s)
  echo "test.sh: $1 $((now - phase_start)) s"
  phase_start=$now
}

cmake --preset default >/dev/null
cmake --build --preset default
phase "default build"
ctest --preset default
phase "default suite"
# Real processes killed with SIGKILL in the middle of saving, bounded to about a minute.
bash scripts/kill_test.sh build/default/app/grallwick
phase "kill test"

cmake --preset asan >/dev/null
cmake --build --preset asan
phase "asan build"
ctest --preset asan
phase "asan suite"

# The save record's fuzz target, for a bounded time, where clang is installed (the
# random-mutation test in the core suite covers the same ground without it).
if command -v clang++ >/dev/null 2>&1; then
  cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build/fuzz
  phase "fuzz build"
  ./build/fuzz/record_fuzz -max_total_time=30 -print_final_stats=1 2>&1 | tail -n 3
  phase "fuzz run"
fi

bash scripts/install_check.sh build/default
phase "install check"
echo "test.sh: all passed in $(( $(date +%s) - start )) s"
