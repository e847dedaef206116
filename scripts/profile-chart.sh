#!/usr/bin/env bash
# Where jxtp-host chart spends its work on the benchmark generator's plan (ROWS rows, 2,000 by
# default, 100 teams): the process run under callgrind, which counts instructions and so
# gives the same figures on a busy machine, once writing the SVG and once the map dump. Prints
# millions of instructions per stage: reading the JSON (the parser; the direct plan reader
# fills the document from within it), filling the document (the rest of the plan reading,
# the file included), building the chart, the dump or the SVG (its writer threads and the
# output file included) and the rest (start, end). BIN=DIR profiles another build's binaries.
# Usage: scripts/profile-chart.sh [ROWS]
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-2000}
command -v valgrind >/dev/null || { echo "needs valgrind (scripts/deps.sh installs it)" >&2; exit 2; }
if [ -z "${BIN:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target jxtp-host jxtp-bench >/dev/null
fi
bin=${BIN:-build/release/bin}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/jxtp-profile.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
"$bin/jxtp-bench" --write-plan "$rows" 100 "$scratch/plan.json"

# Inclusive instructions of the first function whose name matches.
cost() { { grep -E "$1" "$scratch/annotated" || true; } | head -1 | awk '{gsub(/,/, "", $1); n = $1 + 0} END {print n + 0}'; }

for out in svg json; do
  valgrind --tool=callgrind --callgrind-out-file="$scratch/callgrind.out" \
    "$bin/jxtp-host" chart "$scratch/plan.json" "--$out" "$scratch/out.$out" 2>/dev/null
  callgrind_annotate --inclusive=yes "$scratch/callgrind.out" 2>/dev/null |
    sed -E 's/<[^()]*>//g' >"$scratch/annotated"
  total=$(cost 'PROGRAM TOTALS')
  reading=$(cost ':ReadPlanJsonFile\(')
  parsing=$(cost 'detail::parser::(parse\(|sax_parse_internal)')
  building=$(cost ':BuildChart\(')
  # The output: the calling thread's writing (formatting and the file) and the writer
  # threads', which format the dump's or the SVG's objects in blocks.
  writing=$(($(cost ':WriteChartOutputs\(') + $(cost 'pthread_create.c:start_thread')))
  dump=0 svg=0
  if [ "$out" = json ]; then dump=$writing; else svg=$writing; fi
  awk -v o="$out" -v t="$total" -v r="$reading" -v p="$parsing" -v b="$building" -v d="$dump" \
    -v s="$svg" 'BEGIN {
      m = 1e6
      printf "--%-4s total %7.1f | read JSON %6.1f | fill document %6.1f | build chart %6.1f |",
             o, t / m, p / m, (r - p) / m, b / m
      printf " dump %6.1f | SVG %6.1f | rest %5.1f  (M instructions)\n", d / m, s / m,
             (t - r - b - d - s) / m
    }'
done
