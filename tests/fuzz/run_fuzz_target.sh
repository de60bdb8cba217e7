#!/usr/bin/env bash
# Runs one fuzz target (libFuzzer or the project's driver, same options) on
# its corpus, then on mutated inputs for a while.
# Usage: run_fuzz_target.sh <fuzz program> <corpus folder> <output folder> <seconds> [seed]
# The corpus in the tree is only read: the inputs a libFuzzer run finds go to
# <output folder>/new, and a failing input to <output folder>/crash-<hash>,
# to be kept in the corpus once its fault is mended.
set -u
program=$1 corpus=$2 out=$3 seconds=$4 seed=${5:-0}
[ -d "$corpus" ] || { echo "FAIL: no corpus folder $corpus"; exit 1; }
rm -rf "$out"
mkdir -p "$out/new"
# The sanitizers stop at the first fault; leaks are not what fuzzing looks for.
export ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
# No time: the corpus only (libFuzzer would take 0 s as "no limit").
if [ "$seconds" = 0 ]; then limit=-runs=0; else limit=-max_total_time=$seconds; fi
cd "$out"
"$program" "$limit" -seed="$seed" -artifact_prefix="$out/" -print_final_stats=1 \
  "$out/new" "$corpus" 2>&1 | tee "$out/fuzz.log" | tail -n 40
status=${PIPESTATUS[0]}
crashes=$(find "$out" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' | sort)
if [ "$status" != 0 ] || [ -n "$crashes" ]; then
  echo "FAIL: $(basename "$program") failed (status $status); input kept in: ${crashes:-none}"
  exit 1
fi
exit 0
