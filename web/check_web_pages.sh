#!/usr/bin/env bash
# Builds both pages and the native twin, then drives each page in headless
# Chromium (Debian's chromium, chromium-driver and python3-selenium,
# installed when missing) and holds its downloads and messages against the
# twin's. Usage: web/check_web_pages.sh [native build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
sway_install_packages chromium chromium-driver python3-selenium
native="${1:-build}"
sway_build_web sway_pages
cmake --build "$native" -j "$(nproc)" --target sway_web_twin
# Debian's selenium is for Debian's python, whatever python comes first on PATH.
SWAY_PAGES_DIR="$PWD/build-web" SWAY_WEB_TWIN="$PWD/$native/web/sway_web_twin" \
  /usr/bin/python3 web/tests/page_test.py
