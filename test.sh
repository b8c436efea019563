#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs the suite;
# then the cores built to WebAssembly against the native build, and the pages
# in a headless browser; then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
sway_install_packages "${SWAY_PACKAGES[@]}"
sway_generate_test_locale

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
# Window titles are Japanese: the tests that find a window by its title need a UTF-8 locale.
export LANG="${LANG:-C.UTF-8}"

echo "== build (warnings as errors) and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWAY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the cores in WebAssembly, answering as the native build"
web/check_web_cores.sh build

echo "== each program's page in headless Chromium, saving what the native build saves"
web/check_web_pages.sh build

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSWAY_WARNINGS_AS_ERRORS=ON -DSWAY_SANITIZE=ON \
  -DSWAY_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== fuzz targets (libFuzzer, bounded time)"
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWAY_BUILD_GUI=OFF \
  -DSWAY_BUILD_TESTS=OFF -DSWAY_BUILD_BENCHMARKS=OFF -DSWAY_BUILD_FUZZERS=ON -DSWAY_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target parse_number_fuzz wave_file_fuzz ground_record_fuzz
ctest --test-dir build-fuzz --output-on-failure -L fuzz
