#!/usr/bin/env bash
# Builds the Release configuration and runs the main job: the host program loads the module
# and reports its command, then draws the sample plan with the module's chart builder into a
# stand-in map and writes the map as an SVG picture (sample-chart.svg, and sample-chart.png
# beside it, next to the README) and as the map dump (out/sample-chart.json).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
./build/release/bin/jxtp-host info
mkdir -p out
./build/release/bin/jxtp-host chart samples/plan-sample.json \
  --svg sample-chart.svg --json out/sample-chart.json
rsvg-convert --dpi-x 150 --dpi-y 150 sample-chart.svg -o sample-chart.png
echo "chart: sample-chart.svg, sample-chart.png, out/sample-chart.json"
