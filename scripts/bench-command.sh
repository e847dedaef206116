#!/usr/bin/env bash
# Times the whole jxtp-host chart process on the benchmark generator's plans (2,000, 20,000
# and 100,000 rows, 100 teams), once writing the SVG and once the map dump: the wall time
# (from the clock around the run) and the peak memory (from /usr/bin/time -v), each the
# median of RUNS runs (default 5), and the peak per plan row. The wall time is taken twice:
# writing over the previous run's output (wall_ms), and into a new file (new_ms, the output
# removed before the run, untimed). They differ by what the file system takes to free the
# replaced file, which is much on a file system that discards freed blocks at once. Plans and outputs go to a
# scratch folder that is removed afterwards. Builds the Release configuration first unless
# NO_BUILD=1; BIN=DIR times the jxtp-host and jxtp-bench of another build instead (implies
# NO_BUILD=1). Usage: scripts/bench-command.sh [ROWS...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-5}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(2000 20000 100000)
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (scripts/deps.sh installs it)" >&2; exit 2; }
if [ -z "${BIN:-}" ] && [ "${NO_BUILD:-0}" != 1 ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target jxtp-host jxtp-bench >/dev/null
fi
bin=${BIN:-build/release/bin}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/jxtp-bench-command.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The median of the numbers on standard input.
median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

printf "%-8s %-5s %10s %10s %12s %12s\n" rows out wall_ms new_ms peak_KiB KiB_per_row
for rows in "${sizes[@]}"; do
  plan="$scratch/plan-$rows.json"
  "$bin/jxtp-bench" --write-plan "$rows" 100 "$plan"
  for out in svg json; do
    : >"$scratch/runs"
    : >"$scratch/new"
    for ((i = 0; i < runs; ++i)); do
      rm -f "$scratch/new.$out"
      start=$(date +%s%N)
      "$bin/jxtp-host" chart "$plan" "--$out" "$scratch/new.$out" >/dev/null
      end=$(date +%s%N)
      echo "$(((end - start) / 1000))" >>"$scratch/new"
      start=$(date +%s%N)
      /usr/bin/time -v -o "$scratch/time.txt" "$bin/jxtp-host" chart "$plan" "--$out" \
        "$scratch/out.$out" >/dev/null
      end=$(date +%s%N)
      peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$scratch/time.txt")
      echo "$(((end - start) / 1000)) $peak" >>"$scratch/runs"
    done
    wall=$(cut -d' ' -f1 "$scratch/runs" | median)
    new=$(median <"$scratch/new")
    peak=$(cut -d' ' -f2 "$scratch/runs" | median)
    awk -v r="$rows" -v o="$out" -v w="$wall" -v n="$new" -v p="$peak" \
      'BEGIN {printf "%-8s %-5s %10.1f %10.1f %12d %12.2f\n", r, o, w / 1000, n / 1000, p, p / r}'
  done
done
