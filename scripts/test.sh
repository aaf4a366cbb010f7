#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the optimised build, its suite and the
# kill test on it, a bounded fuzz run of the save record, an install check that another
# CMake project can find_package the library, and the AddressSanitizer +
# UndefinedBehaviorSanitizer build and its suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
start=$(date +%s)
# Each phase's time as it ends ("test.sh: asan suite 81 s"), so that a reader of the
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

# The save record's fuzz target, for a bounded time, where clang is installed (the
# random-mutation test in the core suite covers the same ground without it). Nothing
# runs beside it: bounded by time, it tried a quarter to half of its inputs with a build
# running at idle priority beside it.
if command -v clang++ >/dev/null 2>&1; then
  cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build/fuzz
  phase "fuzz build"
  # Its closing figures, with the number of inputs it ran.
  ./build/fuzz/record_fuzz -max_total_time=30 -print_final_stats=1 2>&1 | grep '^stat::'
  phase "fuzz run"
fi
bash scripts/install_check.sh build/default
phase "install check"

cmake --preset asan >/dev/null
cmake --build --preset asan
phase "asan build"
# ctest starts the longest tests first when it knows their times from an earlier run.
# A new ASan build folder has none yet: the optimised suite's times, of the same tests,
# stand in for them.
costs=Testing/Temporary/CTestCostData.txt
if [ ! -e "build/asan/$costs" ] && [ -e "build/default/$costs" ]; then
  mkdir -p "build/asan/$(dirname "$costs")"
  cp "build/default/$costs" "build/asan/$costs"
fi
ctest --preset asan
phase "asan suite"
echo "test.sh: all passed in $(( $(date +%s) - start )) s"
