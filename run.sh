#!/usr/bin/env bash
# ./run.sh duosway | monosway  installs what is missing, builds and starts the program.
# ./run.sh package             builds the Debian package into build-package/.
# ./run.sh bench               runs the benchmarks and writes docs/performance.md.
set -euo pipefail
cd "$(dirname "$0")"
target=${1:-}
case "$target" in
  duosway|monosway|package|bench) ;;
  *) echo "usage: ./run.sh duosway|monosway|package|bench" >&2; exit 2 ;;
esac
source scripts/deps.sh
sway_install_packages "${SWAY_PACKAGES[@]}"
case "$target" in
  package) exec scripts/package.sh ;;
  bench) exec scripts/bench.sh ;;
esac
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target "$target"
exec ./build/"$target"/"$target"
