#!/usr/bin/env bash
# Runs a window test on a virtual X display under a window manager, so that
# windows get the frames and title bars a user's desktop gives them.
# Usage: window_manager_test.sh <test executable> [test arguments...]
set -euo pipefail

if [ "$#" -lt 1 ]; then
  echo "usage: $0 <test executable> [arguments...]" >&2
  exit 2
fi
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "window manager test: $tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/../../scripts/xvfb.sh"
manager=""
cleanup() {
  [ -z "$manager" ] || { kill "$manager" 2>/dev/null || true; wait "$manager" 2>/dev/null || true; }
  sway_stop_xvfb
}
trap cleanup EXIT
sway_start_xvfb || { echo "window manager test: no virtual display" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
# The manager is ready once it names itself on the root window.
deadline=$((SECONDS + 20))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  kill -0 "$manager" 2>/dev/null || { echo "window manager test: openbox did not start" >&2; exit 1; }
  [ "$SECONDS" -lt "$deadline" ] || { echo "window manager test: openbox not ready within 20 s" >&2; exit 1; }
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$@"
