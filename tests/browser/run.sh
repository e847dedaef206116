#!/usr/bin/env bash
# The browser check: plays the demo session to get the plan editor's picture with the
# composed plan, then has chromium show it (check.js).
#   run.sh JXTP_HOST MODULE SAMPLES_DIR WORK_DIR
set -euo pipefail
host=$1 module=$2 samples=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x /usr/bin/chromium ]; then
  echo "browser check: /usr/bin/chromium is missing (scripts/deps.sh installs it)" >&2
  exit 1
fi
if [ ! -d "$here/node_modules/playwright-core" ]; then
  echo "browser check: playwright-core is missing (scripts/deps.sh installs it)" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
"$host" make-roadways "$samples/roadways-sample.csv" "$work/roads.lui" >/dev/null
"$host" --module "$module" --home "$work" run "$samples/demo/demo.txt" >/dev/null
node "$here/check.js" "$work/dialog-plan.svg" "$work/dialog-plan.png"
