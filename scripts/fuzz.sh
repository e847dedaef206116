#!/usr/bin/env bash
# Runs one fuzz target for a while: scripts/fuzz.sh TARGET SECONDS
# TARGET is one of fuzz/corpus/*/ (list_file, plan_file, plan_json, roadway_csv, scenario,
# settings_file). Installs clang-14 and libFuzzer when missing, builds the fuzz preset, and
# runs the target on its corpus. New inputs and any crash go to a scratch folder, never
# into the repository; the script ends with the executions and the coverage reached.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || [ ! -d "fuzz/corpus/$1" ]; then
  echo "usage: $0 TARGET SECONDS  (TARGET: $(ls fuzz/corpus | tr '\n' ' '))" >&2
  exit 2
fi
target=$1 seconds=$2

missing=()
for p in clang-14 libfuzzer-14-dev; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

scratch=$(mktemp -d "${TMPDIR:-/tmp}/jxtp-fuzz-$target.XXXXXX")
echo "new inputs and crashes: $scratch"
log="$scratch/fuzz.log"
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "build/fuzz/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$scratch/" "$scratch" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?

grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1 || true
grep -E "stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" "$log" || true
if [ "$status" -ne 0 ]; then
  echo "the target failed (exit $status); see $log and the crash-* files beside it" >&2
  grep -E "ERROR|SUMMARY|reader fault" "$log" | head -5 >&2 || true
fi
exit "$status"
