#!/bin/sh
# check_no_display.sh PROGRAM: started without a display, the program says so
# in one line and ends with a nonzero code.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
code=$?
echo "$out"
[ "$code" -ne 0 ] || { echo "exit code 0"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "not one line"; exit 1; }
echo "$out" | grep -q "display" || { echo "no word of the display"; exit 1; }
