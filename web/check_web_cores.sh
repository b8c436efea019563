#!/usr/bin/env bash
# Builds the cores to WebAssembly (Debian's emscripten, installed when
# missing) and the native twin, then holds every answer of the one against
# the other under node's test runner. Usage: web/check_web_cores.sh [native build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
sway_install_packages emscripten
native="${1:-build}"
# Debian's emscripten finds its JavaScript parser among Debian's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O3 \
  -DSWAY_BUILD_GUI=OFF -DSWAY_BUILD_TESTS=OFF -DSWAY_BUILD_BENCHMARKS=OFF -DSWAY_BUILD_TOOLS=OFF \
  -DSWAY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-web -j "$(nproc)" --target sway_cores
cmake --build "$native" -j "$(nproc)" --target sway_web_twin
SWAY_CORES_JS="$PWD/build-web/web/sway_cores.js" SWAY_WEB_TWIN="$PWD/$native/web/sway_web_twin" \
  node --test web/tests/
