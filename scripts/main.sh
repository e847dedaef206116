#!/usr/bin/env bash
# Builds the Release configuration and runs the main job: the host program loads the module
# and reports its command, then plays the demo session samples/demo/demo.txt against it in a
# work folder (out/demo-home, made afresh): the team list, the roadways from the sample CSV,
# a plan composed and saved, the drawing settings, the chart moved and placed, the map
# exported. The chart becomes the picture beside the README (sample-chart.svg and
# sample-chart.png), a DXF drawing for CAD programs (out/sample-chart.dxf, checked by
# ezdxf against the map dump and drawn by it to out/sample-chart-dxf.png), and the pictures
# of four of its dialogs the README's docs/dialogs/*.png; the map dump, the schedule of the
# chart's works with their dates (out/demo-schedule.xlsx) and the session's files stay in
# out/. Builds only what the job runs: the host program, the module and the
# server's library beside them (the tests and benchmarks are built by scripts/test.sh and
# the benchmark scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target jxtp-host jxtp jxtp_serve_module
host=./build/release/bin/jxtp-host
home=out/demo-home
$host info
rm -rf "$home"
mkdir -p "$home"
$host make-roadways samples/roadways-sample.csv "$home/roads.lui"
$host --home "$home" run samples/demo/demo.txt
cp "$home/demo-chart.svg" sample-chart.svg
cp "$home/demo-map.json" out/demo-map.json
cp "$home/demo-schedule.xlsx" out/demo-schedule.xlsx
rsvg-convert --dpi-x 150 --dpi-y 150 sample-chart.svg -o sample-chart.png
cp "$home/demo-chart.dxf" out/sample-chart.dxf
/usr/bin/python3 scripts/check_dxf.py out/sample-chart.dxf out/demo-map.json \
  --png out/sample-chart-dxf.png
mkdir -p docs/dialogs
for d in plan teams settings start-times; do
  rsvg-convert "$home/dialog-$d.svg" -o "docs/dialogs/$d.png"
done
echo "chart: sample-chart.svg, sample-chart.png"
echo "CAD drawing: out/sample-chart.dxf (as ezdxf draws it: out/sample-chart-dxf.png)"
echo "dialogs: docs/dialogs/plan.png, teams.png, settings.png, start-times.png"
echo "map dump: out/demo-map.json"
echo "schedule (each work's dates): out/demo-schedule.xlsx"
echo "session files: $home/TracerGroup.dat (teams), $home/roads.lui (roadways)," \
  "$home/demo-plan.lup and demo-plan.lub (plan), $home/TracerSet.cfg (settings)"
