#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the picture tools need (MinGW-w64 and
# Wine for the Windows build, scripts/windows.sh), and those named on the command line, when
# missing.
set -euo pipefail
pkgs=("$@"
      g++ cmake make googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
      libcsv-dev libxlsxwriter-dev python3-openpyxl
      libdxflib-dev python3-ezdxf python3-matplotlib
      pkg-config libcpp-httplib-dev chromium
      librsvg2-bin fonts-noto-cjk
      time valgrind
      g++-mingw-w64-x86-64-posix wine64)
# Node and npm for the browser tests, from Debian unless this machine has them already (a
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
# playwright-core for the browser tests (it drives the Debian chromium installed above),
# pinned by tests/browser/package-lock.json.
browser="$(dirname "$0")/../tests/browser"
if [ ! -d "$browser/node_modules/playwright-core" ]; then
  echo "installing: playwright-core (npm ci in tests/browser)"
  (cd "$browser" && npm ci --no-audit --no-fund --loglevel=error)
fi
