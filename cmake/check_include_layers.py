#!/usr/bin/env python3
"""Fails on an #include "..." that goes from a lower layer up to a higher one.

Usage: check_include_layers.py <source root>

Each folder of the project stands in one layer; a file may include files of
its own layer and of the layers under it. Test code (a "tests" folder, the
benchmarks) may also include the shared test helpers; code that ships may
include no test code at all.
"""
import os
import re
import sys

# From the bottom up. A folder's sub-folders stand in its layer, but for
# app/, whose every folder is placed on its own.
LAYERS = [
    ("platform", ["platform"]),
    ("version record", ["cmake"]),
    ("uikit", ["uikit"]),
    ("COM port setup library", ["comsetup"]),
    ("Camera Link serial setup library", ["clsetup"]),
    ("texts", ["app/texts"]),
    ("ports", ["app/ports"]),
    ("model", ["app/model"]),
    ("engine", ["app/engine"]),
    ("console text", ["app/console:text"]),
    ("core", ["app/core"]),
    ("Camera Link plug-in", ["clplugin"]),
    ("console view", ["app/console"]),
    ("controls", ["app/controls"]),
    ("dialogs", ["app/dialogs"]),
    ("pages", ["app/pages"]),
    # The main window and the application object that runs it are one
    # library: the program's own files at the top of app/ stand with it.
    ("window", ["app/window", "app"]),
    ("test helpers and benchmarks", ["tests/support", "tests/fixtures", "bench"]),
]

# The console's text without its view (Qt Core only) shares its folder with
# the view: these are its files, by name without extension.
CONSOLE_TEXT = {"console_buffer", "console_events", "console_text", "console_widest_row"}

# Test code of any layer may include these.
TEST_HELPERS = ("tests/support/", "tests/fixtures/")

SOURCE = re.compile(r"\.(h|hpp|c|cc|cpp)(\.in)?$")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer's index of a file (path relative to the root, with '/')."""
    folder = os.path.dirname(path)
    parts = folder.split("/")
    if "tests" in parts[1:]:
        folder = "/".join(parts[:parts.index("tests", 1)])
    if folder == "app/console" and os.path.basename(path).split(".")[0] in CONSOLE_TEXT:
        folder = "app/console:text"
    while folder:
        for index, (_, folders) in enumerate(LAYERS):
            if folder in folders:
                return index
        folder = os.path.dirname(folder)
        if folder == "app":
            return None
    return None


def is_test_code(path):
    return "tests" in path.split("/")[:-1] or path.startswith("bench/")


def sources(root):
    for folder, subfolders, files in os.walk(root):
        # Build trees and hidden folders hold no sources of ours.
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".")
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for name in sorted(files):
            if SOURCE.search(name):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main(root):
    files = list(sources(root))
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), []).append(f)

    def resolve(including, name):
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
        for candidate in (beside, name):
            if candidate in by_name.get(os.path.basename(candidate), []):
                return candidate
        # A bare name from another folder's include path, e.g. "parvex.h".
        found = by_name.get(name, []) if "/" not in name else []
        return found[0] if len(found) == 1 else None

    faults = []
    checked = 0
    for f in files:
        own = layer_of(f)
        if own is None:
            faults.append(f"{f}: its folder stands in no layer; place it in {__file__}")
            continue
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(f, match.group(1))
                if target is None:
                    continue  # not one of ours (generated, or the system's)
                checked += 1
                other = layer_of(target)
                where = f'{f}:{number}: #include "{match.group(1)}"'
                if other is None:
                    faults.append(f"{where}: {target} stands in no layer")
                elif is_test_code(target) and not is_test_code(f):
                    faults.append(f"{where}: code that ships includes test code")
                elif other > own and not (is_test_code(f) and target.startswith(TEST_HELPERS)):
                    faults.append(f"{where}: {LAYERS[own][0]} includes {LAYERS[other][0]}, a layer above it")

    for fault in faults:
        print(fault)
    print(f"{checked} includes of {len(files)} files checked, {len(faults)} faults")
    print("layers from the bottom up: " + " < ".join(name for name, _ in LAYERS))
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
