#!/usr/bin/env bash
# Builds the Release configuration and runs the main job: the host program loads the module
# and reports its command.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
./build/release/bin/jxtp-host info
