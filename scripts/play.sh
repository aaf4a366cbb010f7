#!/usr/bin/env bash
# Sets up, builds and runs the game on its embedded defaults. Arguments go to grallwick.
# Everything the set-up and the build print goes to standard error, so that standard
# output carries only the game's transcript; on a built tree nothing is rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/bootstrap.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default --target grallwick >&2
exec ./build/default/app/grallwick "$@"
