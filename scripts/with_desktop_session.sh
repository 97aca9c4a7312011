#!/usr/bin/env bash
# with_desktop_session.sh COMMAND [ARGUMENT...]
# Runs the command on a desktop as a screen reader's user has it: a virtual
# X server, a D-Bus session bus and the accessibility (AT-SPI) bus, so that
# Qt's accessibility bridge is active and other processes can read the
# windows. The command gets DISPLAY, DBUS_SESSION_BUS_ADDRESS,
# QT_QPA_PLATFORM=xcb and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Whatever it
# ends with, everything started here is stopped and its exit status is the
# script's. A bus that can't start is reported and the command runs all the
# same: the tests that need the bus skip by themselves. The screen has 24
# bits a pixel, or the LUMORA_SCREEN_DEPTH given.
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi

readonly launcher=/usr/libexec/at-spi-bus-launcher
work=$(mktemp -d)
started=()  # process ids, stopped in the reverse order

stop_all() {
  local i pid tries
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    pid=${started[i]}
    kill "$pid" 2>/dev/null || continue
    if [[ " $(jobs -p) " == *" $pid "* ]]; then
      wait "$pid" 2>/dev/null
    else  # the session bus, which is no child of this shell
      for ((tries = 0; tries < 50; tries++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
  done
  rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to ten seconds for the check given as arguments to pass.
within_ten_seconds() {
  local tries
  for ((tries = 0; tries < 100; tries++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The X server takes the first free display and writes its number.
Xvfb -displayfd 3 -screen 0 "1280x1024x${LUMORA_SCREEN_DEPTH:-24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
if ! within_ten_seconds test -s "$work/display"; then
  echo "$0: the virtual X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(<"$work/display")"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The buses' sockets and Qt's runtime files go with the session.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

# Without a bus of its own the command must not reach another session's bus
# nor start one: an address that names no bus.
no_bus() {
  echo "$0: $1; the command runs without accessibility" >&2
  export DBUS_SESSION_BUS_ADDRESS=disabled:
}

a11y_bus_named() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

if ! command -v dbus-launch >/dev/null; then
  no_bus "dbus-launch is missing (package dbus-x11)"
elif ! session=$(dbus-launch 2>"$work/dbus.log"); then
  no_bus "the session bus did not start: $(<"$work/dbus.log")"
else
  while IFS='=' read -r key value; do
    case $key in
      DBUS_SESSION_BUS_ADDRESS) export DBUS_SESSION_BUS_ADDRESS=$value ;;
      DBUS_SESSION_BUS_PID) started+=("$value") ;;
    esac
  done <<<"$session"
  if [ ! -x "$launcher" ]; then
    no_bus "$launcher is missing (package at-spi2-core)"
  else
    # Asking the session bus for the accessibility bus before it is named
    # would have D-Bus start a launcher of its own: only the name is looked at.
    "$launcher" --launch-immediately >"$work/a11y.log" 2>&1 &
    started+=($!)
    if ! within_ten_seconds a11y_bus_named; then
      no_bus "the accessibility bus did not start: $(<"$work/a11y.log")"
    fi
  fi
fi

"$@"
