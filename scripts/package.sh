#!/usr/bin/env bash
# Builds the release programs and the Debian package into build-package/,
# then shows where the package is and what it declares.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$PWD/build-package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSWAY_BUILD_TESTS=OFF -DSWAY_BUILD_BENCHMARKS=OFF -DSWAY_BUILD_TOOLS=OFF -DSWAY_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

# A package left from an earlier version must not be taken for this one.
rm -f "$build"/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$build"
debs=("$build"/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package: expected one .deb in $build" >&2
  exit 1
fi
echo
echo "${debs[0]}"
dpkg-deb --info "${debs[0]}"
