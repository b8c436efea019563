#!/usr/bin/env bash
# Starts a program on a virtual X display, waits for its main window and
# closes it as a user would: Alt+X, then Enter on the exit question (Yes),
# and finds the main window's place kept in the user's settings.
# Usage: smoke_test.sh <executable> <window title>
set -euo pipefail

if [ "$#" -ne 2 ]; then
  echo "usage: $0 <executable> <window title>" >&2
  exit 2
fi

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "smoke test: $tool is not installed" >&2; exit 1; }
done

executable=$1
title=$2
window_wait=20  # s until the main window must exist
exit_wait=10    # s until the program must have ended after the answer

source "$(dirname "$0")/../../scripts/xvfb.sh"
output=$(mktemp)
cleanup() {
  sway_stop_xvfb
  rm -f "$output"
}
trap cleanup EXIT
sway_start_xvfb || { echo "smoke test: no virtual display" >&2; exit 1; }

# The user's settings start empty (XDG_CONFIG_HOME, as the tests set it), so what the program keeps is its own.
settings=""
if [ -n "${XDG_CONFIG_HOME:-}" ]; then
  settings="$XDG_CONFIG_HOME/sway"
  rm -rf "$settings"
fi

# Window titles are matched whole, as regular expressions with their specials escaped.
exact() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\\.*^$()+?{}|]/\\&/g')"; }

export QT_QPA_PLATFORM=xcb
"$executable" >"$output" 2>&1 &
pid=$!

fail() {
  echo "smoke test: $*" >&2
  sed 's/^/program: /' "$output" >&2
  kill "$pid" 2>/dev/null || true
  sleep 1
  kill -9 "$pid" 2>/dev/null || true
  exit 1
}

# Without a window manager only the input focus can be set, not activation.
focus() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.5
}

window=""
deadline=$((SECONDS + window_wait))
while [ "$SECONDS" -lt "$deadline" ]; do
  kill -0 "$pid" 2>/dev/null || fail "the program ended before showing \"$title\""
  window=$(xdotool search --onlyvisible --name "$(exact "$title")" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window \"$title\" within ${window_wait} s"

# Give the window the focus, then press the exit button's access key.
focus "$window"
xdotool key --clearmodifiers alt+x

# The exit question appears as a new window; Enter answers its default, Yes.
question=""
deadline=$((SECONDS + window_wait))
while [ "$SECONDS" -lt "$deadline" ]; do
  question=$(xdotool search --onlyvisible --name "$(exact "プログラムの終了")" 2>/dev/null | head -n 1 || true)
  [ -n "$question" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended without asking"
  sleep 0.1
done
[ -n "$question" ] || fail "no exit question after Alt+X"
focus "$question"
xdotool key --clearmodifiers Return

deadline=$((SECONDS + exit_wait))
while [ "$SECONDS" -lt "$deadline" ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the program exited with status $status"
    # The main window's place is kept for the next session.
    if [ -n "$settings" ] && ! cat "$settings"/*.conf 2>/dev/null | grep -q '=@Point('; then
      fail "no window's place kept in $settings"
    fi
    echo "smoke test: \"$title\" opened and closed"
    exit 0
  fi
  sleep 0.1
done
fail "the program still runs ${exit_wait} s after Yes to the exit question"
