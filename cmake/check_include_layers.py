#!/usr/bin/env python3
"""Fails on an #include that goes from a lower layer up to a higher one.

Usage: check_include_layers.py <source root>

Each folder of the project stands in one layer; a file may include files of
its own layer and of the layers under it, named in quotes or in angle
brackets (the source root is an include folder). Test code (a "tests"
folder, the benchmarks) may also include the shared test helpers; code that
ships may include no test code at all, and a folder that ships keeps none:
a file there that only test code includes is a test helper out of place.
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
# the view: its files are the sources of this library, as its CMakeLists
# lists them.
CONSOLE = "app/console"
CONSOLE_TEXT_LIBRARY = "lumora_console_text"

# Test code of any layer may include these.
TEST_HELPERS = ("tests/support/", "tests/fixtures/")

SOURCE = re.compile(r"\.(h|hpp|c|cc|cpp)(\.in)?$")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def console_text(root):
    """The console text's files, by name without extension."""
    path = os.path.join(root, CONSOLE, "CMakeLists.txt")
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8") as f:
        text = "\n".join(line.split("#")[0] for line in f)
    found = re.search(r"add_library\(\s*" + CONSOLE_TEXT_LIBRARY + r"\s+STATIC\s+([^)]*)\)", text)
    if not found:
        sys.exit(f"{path}: no add_library({CONSOLE_TEXT_LIBRARY} STATIC ...) to read the console text's files from")
    return {os.path.splitext(os.path.basename(source))[0] for source in found.group(1).split()}


def layer_of(path, console_text_files):
    """The layer's index of a file (path relative to the root, with '/')."""
    folder = os.path.dirname(path)
    parts = folder.split("/")
    if "tests" in parts[1:]:
        folder = "/".join(parts[:parts.index("tests", 1)])
    if folder == CONSOLE and os.path.basename(path).split(".")[0] in console_text_files:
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
    text_files = console_text(root)
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), []).append(f)

    def resolve(including, name, quoted):
        # Quotes look beside the including file first; both then look from
        # the source root.
        beside = os.path.normpath(os.path.join(os.path.dirname(including), name)).replace(os.sep, "/")
        for candidate in (beside, name) if quoted else (name,):
            if candidate in by_name.get(os.path.basename(candidate), []):
                return candidate
        # A bare name from another folder's include path, e.g. "parvex.h".
        found = by_name.get(name, []) if "/" not in name else []
        return found[0] if len(found) == 1 else None

    def own_source(f, target):
        """f is the target's own source, e.g. x.cpp of x.h."""
        return os.path.splitext(f)[0] == os.path.splitext(target)[0]

    faults = []
    checked = 0
    shipped_includers = {}  # a file of a folder that ships: whether code that ships includes it
    for f in files:
        own = layer_of(f, text_files)
        if own is None:
            faults.append(f"{f}: its folder stands in no layer; place it in {__file__}")
            continue
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted = match.group(1) is not None
                name = match.group(1) if quoted else match.group(2)
                target = resolve(f, name, quoted)
                if target is None:
                    continue  # not one of ours (generated, or the system's)
                checked += 1
                other = layer_of(target, text_files)
                where = f"{f}:{number}: {match.group(0).strip()}"
                if not is_test_code(target) and not own_source(f, target):
                    shipped_includers[target] = shipped_includers.get(target, False) or not is_test_code(f)
                if other is None:
                    faults.append(f"{where}: {target} stands in no layer")
                elif is_test_code(target) and not is_test_code(f):
                    faults.append(f"{where}: code that ships includes test code")
                elif other > own and not (is_test_code(f) and target.startswith(TEST_HELPERS)):
                    faults.append(f"{where}: {LAYERS[own][0]} includes {LAYERS[other][0]}, a layer above it")
    for target, shipped in sorted(shipped_includers.items()):
        if not shipped:
            faults.append(f"{target}: only test code includes it, yet its folder ships; "
                          "a test helper belongs in a tests folder")

    for fault in faults:
        print(fault)
    print(f"{checked} includes of {len(files)} files checked, {len(faults)} faults")
    print("layers from the bottom up: " + " < ".join(name for name, _ in LAYERS))
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
