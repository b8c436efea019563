#!/usr/bin/env bash
# ./run.sh duosway | monosway  installs what is missing, builds and starts the program.
# ./run.sh package             builds the Debian package into build-package/.
# ./run.sh bench               runs the benchmarks and writes docs/performance.md.
# ./run.sh web                 builds both programs' pages into build-web/ and serves them on
#                              http://127.0.0.1:8080 until stopped.
set -euo pipefail
cd "$(dirname "$0")"
target=${1:-}
case "$target" in
  duosway|monosway|package|bench|web) ;;
  *) echo "usage: ./run.sh duosway|monosway|package|bench|web" >&2; exit 2 ;;
esac
source scripts/deps.sh
if [ "$target" = web ]; then
  # The pages need only the cores in WebAssembly: emscripten, cmake, ninja and python3.
  sway_build_web sway_pages
  echo "The pages (each one file, to open from disk or pass on):"
  echo "  $PWD/build-web/duosway.html"
  echo "  $PWD/build-web/monosway.html"
  echo "Serving them on http://127.0.0.1:8080/duosway.html and /monosway.html (Ctrl+C stops)."
  exec python3 -m http.server --bind 127.0.0.1 8080 --directory build-web
fi
sway_install_packages "${SWAY_PACKAGES[@]}"
case "$target" in
  package) exec scripts/package.sh ;;
  bench) exec scripts/bench.sh ;;
esac
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target "$target"
exec ./build/"$target"/"$target"
