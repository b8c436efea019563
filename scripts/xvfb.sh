# A virtual X display for the smoke tests and the start-up benchmark.
#
# sway_start_xvfb: starts Xvfb on a display the server picks itself and
# exports DISPLAY once it accepts connections. (Choosing a number from lock
# files races with a server still shutting down on it.)
# The server never resets: by default it resets whenever its last client
# leaves, and a client connecting meanwhile (the program, while a helper just
# closed its display) is turned away.
# sway_stop_xvfb: stops it and waits, so its socket is gone before anyone
# takes the display again. Safe to call when none was started.
SWAY_XVFB_PID=""
SWAY_XVFB_DISPLAY_FILE=""

sway_start_xvfb() {
  SWAY_XVFB_DISPLAY_FILE=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$SWAY_XVFB_DISPLAY_FILE" 2>/dev/null &
  SWAY_XVFB_PID=$!
  local deadline=$((SECONDS + 20))
  until [ -s "$SWAY_XVFB_DISPLAY_FILE" ]; do
    kill -0 "$SWAY_XVFB_PID" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
    [ "$SECONDS" -lt "$deadline" ] || { echo "Xvfb named no display within 20 s" >&2; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$SWAY_XVFB_DISPLAY_FILE")"
}

sway_stop_xvfb() {
  if [ -n "$SWAY_XVFB_PID" ]; then
    kill "$SWAY_XVFB_PID" 2>/dev/null || true
    wait "$SWAY_XVFB_PID" 2>/dev/null || true
    SWAY_XVFB_PID=""
  fi
  [ -z "$SWAY_XVFB_DISPLAY_FILE" ] || rm -f "$SWAY_XVFB_DISPLAY_FILE"
  SWAY_XVFB_DISPLAY_FILE=""
}
