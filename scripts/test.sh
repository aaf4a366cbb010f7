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

# The fuzz target builds in the background at idle priority (SCHED_IDLE) behind the
# kill test, which mostly waits for its kills: the kill test keeps every core it can
# use, and the build takes what it leaves idle. The build writes to its log, shown when
# it is waited for. Nothing runs behind the fuzz run or a suite: a build behind them
# slows them even at idle priority (the window tests; the fuzz run, bounded by time,
# tried a quarter to a half of the inputs it tries alone).
logs=build/test-logs
declare -A bg_pid bg_log
in_background() {
  local name=$1
  shift
  bg_log[$name]=$logs/$name.log
  setsid chrt --idle 0 bash -c "$*" >"${bg_log[$name]}" 2>&1 &
  bg_pid[$name]=$!
}
wait_for() {
  local name=$1 status=0
  wait "${bg_pid[$name]}" || status=$?
  unset "bg_pid[$name]"
  cat "${bg_log[$name]}"
  if [ "$status" -ne 0 ]; then
    echo "test.sh: $name failed"
    exit "$status"
  fi
  phase "$name (the rest, after the background)"
}
stop_background() {
  local pid
  for pid in "${bg_pid[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap stop_background EXIT

cmake --preset default >/dev/null
cmake --build --preset default
phase "default build"
mkdir -p "$logs"

ctest --preset default
phase "default suite"

# The save record's fuzz target, for a bounded time, where clang is installed (the
# random-mutation test in the core suite covers the same ground without it).
fuzz=0
if command -v clang++ >/dev/null 2>&1; then
  fuzz=1
  in_background "fuzz build" \
    "cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null && cmake --build build/fuzz"
fi
# Real processes killed with SIGKILL in the middle of saving, bounded to about a minute.
bash scripts/kill_test.sh build/default/app/grallwick
phase "kill test"

if [ "$fuzz" = 1 ]; then
  wait_for "fuzz build"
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
