#!/usr/bin/python3
"""screen_reader_listener.py COMMAND [ARGUMENT...]: runs the command while a
listener on the accessibility bus asks for every text, caret and focus event,
as a screen reader does, and reads the text each insert event names. Qt's
bridge sends only the events some listener asked for, so a benchmark run
under it pays for what a screen reader's user pays for. Runs inside
scripts/with_desktop_session.sh; ends with the command's exit status and
says how many events came."""

import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

EVENTS = [
    "object:text-changed",
    "object:text-caret-moved",
    "object:text-selection-changed",
    "object:state-changed:focused",
    "focus:",
]


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    counts = {}

    def heard(event):
        kind = event.type.split(":")[1] if event.type.count(":") else event.type
        counts[kind] = counts.get(kind, 0) + 1
        # A screen reader reads what came in.
        if event.type.startswith("object:text-changed:insert"):
            _ = event.any_data

    pyatspi.Registry.registerEventListener(heard, *EVENTS)
    command = subprocess.Popen(sys.argv[1:])
    status = []

    def ended(pid, code):
        status.append(code)
        pyatspi.Registry.stop()

    GLib.child_watch_add(GLib.PRIORITY_DEFAULT, command.pid, ended)
    pyatspi.Registry.start()
    heard_text = ", ".join(f"{count} {kind}" for kind, count in sorted(counts.items())) or "none"
    print(f"screen reader listener: events heard: {heard_text}", file=sys.stderr)
    return os.waitstatus_to_exitcode(status[0]) if status else command.wait()


if __name__ == "__main__":
    sys.exit(main())
