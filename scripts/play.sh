#!/usr/bin/env bash
# Sets up, builds and runs the game on its embedded defaults. Arguments go to grallwick.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh
cmake --preset default >/dev/null
cmake --build --preset default --target grallwick
exec ./build/default/app/grallwick "$@"
