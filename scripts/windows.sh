#!/usr/bin/env bash
# The Windows build, cross-built with MinGW-w64 and run under Wine: configures and builds the
# windows preset (build/windows), checks jxtp.dll's export table, then, in one Wine prefix
# kept in the build folder (build/windows/wine-prefix; Wine's first start takes a while),
# runs the test programs (those of the module, the chart, the dialogs and the files),
# `jxtp-host.exe info` and the demo session samples/demo/demo.txt. The demo's map dump,
# team, settings, roadway and plan files must be the bytes of the Linux run of the same
# session (build/release's jxtp-host); a field that differs only by a path inside a text is
# named.
#
# The Windows build has no DXF, no workbook and no make-roadways (dxflib, libxlsxwriter and
# libcsv are Linux-only): its session leaves out the DXF and XLSX exports and uses the
# roadway file that the Linux jxtp-host makes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows

build=$root/build/windows
bin=$build/bin
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# One Wine server for the whole run, ended when the script ends.
if [ ! -d "$WINEPREFIX/drive_c" ]; then
  echo "making the Wine prefix $WINEPREFIX"
  wineboot --init >/dev/null 2>&1
  wineserver --wait
fi
# Refused (status 2) when a server of this prefix is still running: that one is used then.
wineserver --persistent=60 || true
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT

status=0
# The test programs run from the programs' folder: the module and the stand-ins' DLLs are
# beside them, and the command shell that they start the host program from finds it there.
tests=("$bin"/*_tests.exe)
[ -e "${tests[0]}" ] || { echo "no test programs in $bin"; exit 1; }
for t in "${tests[@]}"; do
  t=$(basename "$t")
  echo "== $t (Wine)"
  if ! (cd "$bin" && wine "./$t" --gtest_brief=1); then
    echo "FAILED: $t under Wine"
    status=1
  fi
done

# The Linux host program and module, for the same runs on Linux.
cmake --preset release >/dev/null
cmake --build --preset release --target jxtp-host jxtp
host=$root/build/release/bin/jxtp-host
demo=$build/demo
rm -rf "$demo"
mkdir -p "$demo/linux" "$demo/wine"

echo "== jxtp-host.exe info (Wine), as jxtp-host info on Linux"
$host info >"$demo/info-linux.txt"
# The program's standard output is in text mode on Windows: its lines end in CR LF.
(cd "$bin" && wine ./jxtp-host.exe info) | tr -d '\r' >"$demo/info-wine.txt"
cat "$demo/info-wine.txt"
if ! cmp -s "$demo/info-linux.txt" "$demo/info-wine.txt"; then
  echo "DIFFERENT: jxtp-host.exe info"
  diff "$demo/info-linux.txt" "$demo/info-wine.txt" || true
  status=1
fi

echo "== what the Windows build leaves out says so (Wine)"
for args in "chart $(winepath -w "$root/samples/plan-sample.json") --dxf $(winepath -w "$demo/x.dxf")" \
            "make-roadways x.csv x.lui" "make-plan x.csv x.lup" "serve"; do
  # Status 2 and a message of the program's own (not an abort's) that names what is missing.
  rc=0
  # shellcheck disable=SC2086 # the arguments are split as written
  (cd "$bin" && wine ./jxtp-host.exe $args) 2>"$demo/left-out.txt" >/dev/null || rc=$?
  if [ "$rc" != 2 ] || ! grep -q "^jxtp-host.*is Linux-only)" "$demo/left-out.txt"; then
    echo "FAILED: jxtp-host.exe $args (status $rc) does not say what this build leaves out:"
    cat "$demo/left-out.txt"
    status=1
  fi
done

# The demo session, on Linux as scripts/main.sh plays it, and under Wine.
linux_home=$demo/linux
wine_home=$demo/wine
$host make-roadways samples/roadways-sample.csv "$linux_home/roads.lui"
cp "$linux_home/roads.lui" "$wine_home/roads.lui"
echo "== the demo session (Linux)"
$host --home "$linux_home" run samples/demo/demo.txt >"$demo/linux.out"
grep -v '^export \(dxf\|schedule\) ' samples/demo/demo.txt >"$demo/demo-windows.txt"
echo "== the demo session (Wine)"
wine_home_w=$(winepath -w "$wine_home")
(cd "$bin" && wine ./jxtp-host.exe --home "$wine_home_w" run "$(winepath -w "$demo/demo-windows.txt")") \
  >"$demo/wine.out"
echo "== the demo's files, Linux and Wine"
/usr/bin/python3 scripts/compare_runs.py "$linux_home" "$wine_home" "$linux_home" "$wine_home_w" \
  demo-map.json TracerGroup.dat TracerSet.cfg roads.lui demo-plan.lup demo-plan.lub || status=1
exit $status
