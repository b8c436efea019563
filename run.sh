#!/usr/bin/env bash
# ./run.sh duosway | monosway  installs what is missing, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
target=${1:-}
case "$target" in
  duosway|monosway) ;;
  *) echo "usage: ./run.sh duosway|monosway" >&2; exit 2 ;;
esac
source scripts/deps.sh
sway_install_packages "${SWAY_PACKAGES[@]}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target "$target"
exec ./build/"$target"/"$target"
