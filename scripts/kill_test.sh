#!/usr/bin/env bash
# The kill test: grallwick adds money and saves in a loop while it is killed with
# SIGKILL at random moments, half the runs offline and half with the cloud store (each
# mode on its own data folder). Only kills that land on a running game count. After
# each kill the store must pass SQLite's integrity check, and the next start must show
# at least the money of the last save the console confirmed ("saved") and no more
# than was ever added.
#
#   scripts/kill_test.sh [GRALLWICK]        # default build/default/app/grallwick
#   KILLS=1000 scripts/kill_test.sh         # more kills (default 40, about half a minute)
#   SEED=7 scripts/kill_test.sh             # replay the same kill moments
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/default/app/grallwick}
kills=${KILLS:-40}
seed=${SEED:-$$}
RANDOM=$seed
command -v sqlite3 >/dev/null || { echo "kill_test: sqlite3 is needed (scripts/bootstrap.sh)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$(date +%s)

# One coin, one save and one frame (for the cloud store's answer), over and over.
loop="$work/loop.txt"
{
  echo "wait 2"
  echo "show hud"
  for _ in $(seq 1 4000); do printf 'debug dineros 1\nsave\nframes 1\n'; done
  echo "quit"
} >"$loop"
printf 'tap AcceptButton\nwait 2\nquit\n' >"$work/consent.txt"
printf 'wait 2\nshow hud\nquit\n' >"$work/last.txt"

declare -A confirmed upper landed
for mode in offline cloud; do
  mkdir -p "$work/$mode"
  confirmed[$mode]=0
  upper[$mode]=2147483647
  landed[$mode]=0
done
options() { [ "$1" = offline ] && echo "--offline" || true; }

# On a failure: the run's output, the output of the run before it in the same mode
# (whose confirmed saves are in question) and the money the store holds now, so that a
# rare failure can be understood from CI's log alone. $1 reason, $2 output, $3 mode.
fail() {
  echo "kill_test: FAILED ($1), seed $seed; output of the run:"
  tail -n 20 "$2"
  if [ -n "${3:-}" ]; then
    local before="$work/previous-$3.txt"
    echo "kill_test: the run before it in the $3 mode showed" \
      "'$(grep -m1 '^Dineros: ' "$before" 2>/dev/null || true)'," \
      "$(grep -c '^saved$' "$before" 2>/dev/null || true) saves confirmed; it ended:"
    tail -n 8 "$before" 2>/dev/null || true
    echo "kill_test: money in the $3 store now, by key:" \
      "$(sqlite3 "$work/$3/settings.db" "SELECT key || ' ' || json_extract(value, '\$.Dineros')
        FROM settings WHERE json_valid(value) AND json_type(value, '\$.Dineros') IS NOT NULL" \
        2>&1 | tr '\n' ' ')"
  fi
  exit 1
}

# Checks the money the run showed at its start against what was confirmed before,
# then takes in what this run confirmed. $1 mode, $2 output file.
account() {
  local mode=$1 out=$2 shown saved added
  shown=$(grep -m1 '^Dineros: ' "$out" | cut -d' ' -f2 || true)
  [ -n "$shown" ] || return 0  # killed before it showed anything: nothing added either
  [ "$shown" -ge "${confirmed[$mode]}" ] ||
    fail "$mode: started with $shown, but ${confirmed[$mode]} had been confirmed" "$out" "$mode"
  [ "$shown" -le "${upper[$mode]}" ] ||
    fail "$mode: started with $shown, more than the ${upper[$mode]} ever added" "$out" "$mode"
  saved=$(grep -c '^saved$' "$out" || true)
  added=$(grep -c '^dineros -\{0,1\}[0-9]* -> ' "$out" || true)
  confirmed[$mode]=$((shown + saved))
  upper[$mode]=$((shown + added))
  cp "$out" "$work/previous-$mode.txt"
}

# The store as the kill left it, checked on a copy (opening it rolls back a journal
# left behind, which the game's next start does as well).
check_store() {
  local mode=$1 copy="$work/check"
  rm -rf "$copy" && cp -r "$work/$mode" "$copy"
  local result
  result=$(sqlite3 "$copy/settings.db" "PRAGMA integrity_check" 2>&1 || true)
  [ "$result" = ok ] || fail "$mode: integrity check says: $result" /dev/null
}

runs=0
total=0
while [ "$total" -lt "$kills" ] && [ "$runs" -lt $((kills * 3)) ]; do
  mode=$([ $((runs % 2)) -eq 0 ] && echo offline || echo cloud)
  runs=$((runs + 1))
  dir="$work/$mode"
  out="$work/out.txt"
  if [ ! -e "$dir/settings.db" ]; then
    "$bin" --data-dir "$dir" $(options "$mode") --script "$work/consent.txt" >/dev/null 2>&1
  fi
  "$bin" --data-dir "$dir" $(options "$mode") --script "$loop" >"$out" 2>&1 &
  pid=$!
  # Anywhere from the boot to well into the save loop.
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  account "$mode" "$out"
  if [ "$status" -eq 137 ]; then  # killed, not ended by itself
    landed[$mode]=$((landed[$mode] + 1))
    total=$((total + 1))
    check_store "$mode"
  fi
done

# The last kill's next start.
for mode in offline cloud; do
  "$bin" --data-dir "$work/$mode" $(options "$mode") --script "$work/last.txt" >"$work/out.txt" 2>&1 ||
    fail "$mode: the start after the last kill failed" "$work/out.txt"
  account "$mode" "$work/out.txt"
done
echo "kill_test: $total kills on a running game (${landed[offline]} offline, ${landed[cloud]} with" \
  "the cloud store) in $(($(date +%s) - start)) s; confirmed money kept after each:" \
  "offline ${confirmed[offline]}, cloud ${confirmed[cloud]}; store sound every time (seed $seed)"
