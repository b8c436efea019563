#!/usr/bin/env bash
# Starts a program on a virtual X display with a private D-Bus session and
# accessibility bus, and reads its main window from the AT-SPI tree as a
# screen reader does: every text box named once, buttons and options named,
# the given names present. Then ends the program by its PID.
# Usage: accessibility_test.sh <executable> <window title> [<role>:<name> ...]
# With SWAY_ATSPI_READER set, that reader (beside this script) reads the tree
# instead, given the same arguments (see atspi_language.py).
set -euo pipefail

if [ "$#" -lt 2 ]; then
  echo "usage: $0 <executable> <window title> [<role>:<name> ...]" >&2
  exit 2
fi

# The accessibility bindings are installed for the system's Python only.
python=/usr/bin/python3
launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-daemon dbus-send timeout; do
  command -v "$tool" >/dev/null || { echo "accessibility test: $tool is not installed" >&2; exit 1; }
done
[ -x "$launcher" ] || { echo "accessibility test: $launcher is not installed" >&2; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "accessibility test: pyatspi is not installed" >&2; exit 1; }

executable=$1
title=$2
shift 2
bus_wait=10     # s until each bus answers
window_wait=20  # s until the main window must be in the tree
reader_wait=60  # s for the whole reading of the tree, the window's wait included
stop_wait=5     # s between asking a helper to end and killing it

here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/xvfb.sh"
scratch=$(mktemp -d)
program_pid=""
launcher_pid=""
bus_pid=""

stop() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  local deadline=$((SECONDS + stop_wait))
  while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  stop "$program_pid"
  stop "$launcher_pid"
  stop "$bus_pid"
  sway_stop_xvfb
  rm -rf "$scratch"
}
trap cleanup EXIT

# fail <message> [<log>...]: the message, then the output of the helpers named (program, launcher, bus).
fail() {
  echo "accessibility test: $1" >&2
  shift
  if [ -n "$SWAY_XVFB_PID" ] && ! kill -0 "$SWAY_XVFB_PID" 2>/dev/null; then
    echo "accessibility test: the virtual display ${DISPLAY:-} ended during the test" >&2
  fi
  local log
  for log in "$@"; do
    if [ -s "$scratch/$log.log" ]; then sed "s/^/$log: /" "$scratch/$log.log" >&2; fi
  done
  exit 1
}

sway_start_xvfb || fail "no virtual display"

# Nothing of the caller's desktop: the session bus, the accessibility bus and
# its socket (under XDG_RUNTIME_DIR) are this run's own and go with it.
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export XDG_RUNTIME_DIR=$scratch
dbus-daemon --session --nofork --nosyslog --print-address=3 3>"$scratch/address" >"$scratch/bus.log" 2>&1 &
bus_pid=$!
deadline=$((SECONDS + bus_wait))
until [ -s "$scratch/address" ]; do
  kill -0 "$bus_pid" 2>/dev/null || fail "the session bus did not start" bus
  [ "$SECONDS" -lt "$deadline" ] || fail "the session bus named no address within ${bus_wait} s" bus
  sleep 0.05
done
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/address")
export DBUS_SESSION_BUS_ADDRESS

# The launcher is started here rather than on demand, so its PID is known and
# it owns the bus's name before anyone asks for it. The memory settings keep
# it from reading or writing the user's accessibility settings.
GSETTINGS_BACKEND=memory "$launcher" --launch-immediately >"$scratch/launcher.log" 2>&1 &
launcher_pid=$!
# Asking the name's owner starts nothing; calling the name before it is owned
# would have the session bus start a second launcher.
owned() {
  dbus-send --session --print-reply=literal --reply-timeout=1000 --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
deadline=$((SECONDS + bus_wait))
until owned && dbus-send --session --print-reply=literal --reply-timeout=1000 --dest=org.a11y.Bus /org/a11y/bus \
  org.a11y.Bus.GetAddress >/dev/null 2>&1; do
  kill -0 "$launcher_pid" 2>/dev/null || fail "the accessibility bus launcher ended" launcher bus
  [ "$SECONDS" -lt "$deadline" ] || fail "no accessibility bus within ${bus_wait} s" launcher bus
  sleep 0.1
done

# Qt joins the tree only when told a reader is there; no reader sets the
# bus's IsEnabled here, so Qt is told directly.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$executable" >"$scratch/program.log" 2>&1 &
program_pid=$!

status=0
timeout -k 5 "$reader_wait" "$python" "$here/${SWAY_ATSPI_READER:-atspi_tree.py}" "$program_pid" "$title" "$window_wait" "$@" \
  || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  fail "the tree was not read within ${reader_wait} s" program launcher
fi
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while its tree was read" program
[ "$status" -eq 0 ] || fail "the tree is not what a screen reader needs (above)" program
echo "accessibility test: \"$title\" read through the accessibility bus"
