#!/usr/bin/env bash
# Builds the cores to WebAssembly (Debian's emscripten, installed when
# missing) and the native twin, then holds every answer of the one against
# the other under node's test runner. Usage: web/check_web_cores.sh [native build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
native="${1:-build}"
sway_build_web sway_cores
cmake --build "$native" -j "$(nproc)" --target sway_web_twin
SWAY_CORES_JS="$PWD/build-web/web/sway_cores.js" SWAY_WEB_TWIN="$PWD/$native/web/sway_web_twin" \
  node --test web/tests/
