#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: the optimised build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build, then an install check that
# another CMake project can find_package the library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
start=$(date +%s)

cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan

bash scripts/install_check.sh build/default
echo "test.sh: all passed in $(( $(date +%s) - start )) s"
