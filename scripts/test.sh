#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the optimised build and the kill test
# on it, then the AddressSanitizer + UndefinedBehaviorSanitizer build, a bounded fuzz
# run of the save record, and an install check that another CMake project can
# find_package the library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
start=$(date +%s)

cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default
# Real processes killed with SIGKILL in the middle of saving, bounded to about a minute.
bash scripts/kill_test.sh build/default/app/grallwick

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

# The save record's fuzz target, for a bounded time, where clang is installed (the
# random-mutation test in the core suite covers the same ground without it).
if command -v clang++ >/dev/null 2>&1; then
  cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build/fuzz
  ./build/fuzz/record_fuzz -max_total_time=30 -print_final_stats=1 2>&1 | tail -n 3
fi

bash scripts/install_check.sh build/default
echo "test.sh: all passed in $(( $(date +%s) - start )) s"
