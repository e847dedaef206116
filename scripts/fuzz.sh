#!/usr/bin/env bash
# Runs the fuzz targets on their corpora:
#   scripts/fuzz.sh TARGET SECONDS   one target for SECONDS
#   scripts/fuzz.sh all SECONDS      every target in turn, SECONDS in all (the CI pass)
# TARGET is one of fuzz/corpus/*/ (list_file, plan_file, plan_json, roadway_csv, plan_input,
# scenario, settings_file). Installs clang-14 and libFuzzer (with the rest of the set-up) when missing
# and builds the fuzz preset. New inputs and any crash go to a scratch folder, never into the
# repository; each run ends with its executions and the coverage reached. Exit status 1 when
# a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=$(echo $(ls fuzz/corpus))
if [ $# -ne 2 ] || { [ "$1" != all ] && [ ! -d "fuzz/corpus/$1" ]; } ||
   ! [[ "$2" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 TARGET|all SECONDS  (TARGET: $targets)" >&2
  exit 2
fi
seconds=$2
if [ "$1" = all ]; then
  run=($targets)
  # libFuzzer's clock starts after the corpus is read, so each target gets a whole share.
  per=$((seconds / ${#run[@]}))
  [ "$per" -ge 1 ] || { echo "$0: all needs at least ${#run[@]} seconds" >&2; exit 2; }
else
  run=("$1") per=$seconds
fi

bash scripts/deps.sh clang-14 libfuzzer-14-dev

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

failed=0
for target in "${run[@]}"; do
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/jxtp-fuzz-$target.XXXXXX")
  log="$scratch/fuzz.log"
  mkdir "$scratch/corpus"
  echo "$target: ${per} s; new inputs in $scratch/corpus, crashes and the log in $scratch"
  # The file readers read through a temporary file per input; on a memory file system that
  # is about four times as fast as on disk.
  readtmp=$scratch
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    readtmp=$(mktemp -d /dev/shm/jxtp-fuzz-read.XXXXXX)
  fi
  status=0
  TMPDIR=$readtmp ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/fuzz/bin/fuzz_$target" -max_total_time="$per" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$scratch/" "$scratch/corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  [ "$readtmp" = "$scratch" ] || rm -rf "$readtmp"

  grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1 || true
  grep -E "stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log" || true
  if [ "$status" -ne 0 ]; then
    echo "$target failed (exit $status); see $log and the crash-* files beside it" >&2
    grep -E "ERROR|SUMMARY|reader fault" "$log" | head -5 >&2 || true
    failed=1
  fi
done
exit "$failed"
