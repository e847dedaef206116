#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the picture tools need, when missing.
set -euo pipefail
pkgs=(g++ cmake make googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
      libcsv-dev
      pkg-config libcpp-httplib-dev chromium
      librsvg2-bin fonts-noto-cjk)
# Node and npm for the browser test, from Debian unless this machine has them already (a
# Node with its own npm conflicts with Debian's npm package).
command -v node >/dev/null 2>&1 || pkgs+=(nodejs)
command -v npm >/dev/null 2>&1 || pkgs+=(npm)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
# The browser test's playwright-core (it drives the Debian chromium installed above).
if [ ! -d "$(dirname "$0")/../tests/browser/node_modules/playwright-core" ]; then
  (cd "$(dirname "$0")/../tests/browser" && npm ci --no-audit --no-fund --loglevel=error)
fi
