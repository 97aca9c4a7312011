#!/usr/bin/env python3
"""The include-layer check run on small source trees, each with one fault
or none."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check_include_layers.py")

CONSOLE_CMAKE = """
add_library(lumora_console_text STATIC
  console_buffer.cpp
  # a comment naming console_edit.cpp is not a source
  console_lines.cpp
)
add_library(lumora_console_view STATIC
  console_edit.cpp
)
"""

# Files every tree has: the console's text and view, a window and the
# program that shows it, a uikit service with its recording stand-in kept
# with the tests, and the window's test.
BASE = {
    "app/console/CMakeLists.txt": CONSOLE_CMAKE,
    "app/console/console_buffer.h": "",
    "app/console/console_buffer.cpp": '#include "app/console/console_buffer.h"\n',
    "app/console/console_lines.h": "",
    "app/console/console_lines.cpp": '#include "app/console/console_lines.h"\n',
    "app/console/console_edit.h": '#include "app/console/console_lines.h"\n',
    "app/console/console_edit.cpp": '#include <app/console/console_edit.h>\n#include <QWidget>\n',
    "app/engine/command_engine.h": "#include <vector>\n",
    "app/window/cam_ctrl_dlg.h": '#include "app/console/console_edit.h"\n#include <app/engine/command_engine.h>\n',
    "app/window/cam_ctrl_dlg.cpp": '#include "cam_ctrl_dlg.h"\n#include "uikit/message_box.h"\n',
    "app/main.cpp": '#include "app/window/cam_ctrl_dlg.h"\n',
    "uikit/message_box.h": "",
    "uikit/message_box.cpp": '#include "uikit/message_box.h"\n',
    "uikit/tests/message_box_fake.h": '#include "uikit/message_box.h"\n',
    "uikit/tests/message_box_fake.cpp": '#include "uikit/tests/message_box_fake.h"\n',
    "app/window/tests/cam_ctrl_dlg_test.cpp":
        '#include "app/window/cam_ctrl_dlg.h"\n#include <uikit/tests/message_box_fake.h>\n',
}


def run_check(changes):
    """The check's exit code and output on the base tree with the changes
    (a file's text, or None to remove it)."""
    tree = dict(BASE)
    for path, text in changes.items():
        if text is None:
            tree.pop(path)
        else:
            tree[path] = text
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class IncludeLayers(unittest.TestCase):
    def test_a_tree_that_keeps_its_layers_passes(self):
        code, output = run_check({})
        self.assertEqual(code, 0, output)
        self.assertIn("0 faults", output)

    def test_each_fault_fails_and_is_named(self):
        cases = [
            ("an upward include in angle brackets",
             {"app/engine/command_engine.cpp": "#include <app/window/cam_ctrl_dlg.h>\n"},
             "app/engine/command_engine.cpp:1: #include <app/window/cam_ctrl_dlg.h>: engine includes window"),
            ("an upward include in quotes",
             {"app/engine/command_engine.cpp": '#include "app/window/cam_ctrl_dlg.h"\n'},
             'engine includes window'),
            ("code that ships includes a recording stand-in",
             {"app/window/cam_ctrl_dlg.cpp": '#include "uikit/tests/message_box_fake.h"\n'},
             "code that ships includes test code"),
            ("a recording stand-in kept in a folder that ships",
             {"uikit/tests/message_box_fake.h": None, "uikit/tests/message_box_fake.cpp": None,
              "uikit/message_box_fake.h": '#include "uikit/message_box.h"\n',
              "uikit/message_box_fake.cpp": '#include "uikit/message_box_fake.h"\n',
              "app/window/tests/cam_ctrl_dlg_test.cpp": '#include "uikit/message_box_fake.h"\n'},
             "uikit/message_box_fake.h: only test code includes it"),
            # The console text's files are the ones its library lists.
            ("the console's text includes its view",
             {"app/console/console_lines.cpp": '#include "app/console/console_edit.h"\n'},
             "console text includes console view"),
        ]
        for name, changes, fault in cases:
            with self.subTest(name):
                code, output = run_check(changes)
                self.assertEqual(code, 1, output)
                self.assertIn(fault, output)

    def test_a_console_folder_without_its_text_library_fails(self):
        code, output = run_check({"app/console/CMakeLists.txt": "add_library(lumora_console_view STATIC x.cpp)\n"})
        self.assertNotEqual(code, 0, output)
        self.assertIn("lumora_console_text", output)


if __name__ == "__main__":
    unittest.main()
