#!/usr/bin/env bash
# Sets up, builds and runs every test, and the console's mouse selection and
# accessibility on a virtual desktop session; then runs the tests of the
# threaded code without windows once more under ThreadSanitizer, and the
# whole suite under AddressSanitizer with UndefinedBehaviorSanitizer (any
# report fails the run).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
. scripts/cmake_args.sh
. scripts/configure.sh
jobs=$(nproc)
build_dir=${LUMORA_BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j"$jobs"

# The headless platform has no X11 primary selection and no accessibility
# bus: the console's mouse selection and what it tells screen readers run
# once more on a desktop session, where the console page and the program's
# main window are also read from another process as a screen reader reads
# them, and what the console paints (its rows drawn from glyph images too)
# is read back from the X server, the glyph images on a screen of two device
# pixels to a pixel as well; so do the focus and the values that the
# window tells while a command runs, what its greyed controls tell and take
# from a screen reader, the window's activation when a dialog returns on a
# display without a window manager, a page switch's focus and the wait
# message's alert, and where the focus goes when the operator switches pages
# or uses the menu while a command runs, or as a command ends.
scripts/with_desktop_session.sh bash -ec '
  "$1/tests/app_console_view_tests" --gtest_filter="ConsoleEditMouse.*:ConsoleEditAccessible.*:ConsoleEditPaint.*:ConsoleGlyphImages.*"
  QT_SCALE_FACTOR=2 "$1/tests/app_console_view_tests" --gtest_filter="ConsoleGlyphImages.*"
  "$1/tests/app_window_tests" --gtest_filter="FocusTest.*:ToldValuesTest.*"
  "$1/tests/uikit_tests" --gtest_filter="RunModal.*"
  /usr/bin/python3 tests/fixtures/console_probe/read_console.py "$1/tests/console_probe"
  /usr/bin/python3 tests/fixtures/console_probe/read_window.py "$1/bin/Lumora02"
  /usr/bin/python3 tests/fixtures/console_probe/focus_during_command.py "$1/tests/console_command_probe"
  /usr/bin/python3 tests/fixtures/console_probe/greyed_during_command.py "$1/tests/console_command_probe"
  /usr/bin/python3 tests/fixtures/console_probe/refused_edits.py "$1/tests/console_command_probe"
  /usr/bin/python3 tests/fixtures/console_probe/focus_and_alerts.py "$1/bin/Lumora02" "$1/bin/camsim"
  /usr/bin/python3 tests/fixtures/console_probe/focus_through_commands.py "$1/bin/Lumora02" "$1/bin/camsim"' _ "$build_dir"
# What the console paints, on a screen of 16 bits a pixel as well.
LUMORA_SCREEN_DEPTH=16 scripts/with_desktop_session.sh \
  "$build_dir/tests/app_console_view_tests" --gtest_filter="ConsoleEditPaint.*:ConsoleGlyphImages.*"

tsan_dir=${build_dir}-tsan
lumora_configure "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_TSAN=ON "${lumora_cmake_args[@]}" >/dev/null
tsan_tests=(platform_tests app_engine_tests app_ports_tests app_end_to_end_tests app_core_tests
            app_model_tests camsim_tests comsetup_tests brevik_tests clplugin_tests)
cmake --build "$tsan_dir" -j"$jobs" "${tsan_tests[@]/#/--target=}"
for t in "${tsan_tests[@]}"; do
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$tsan_dir/tests/$t"
done

asan_dir=${build_dir}-asan
lumora_configure "$asan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_ASAN=ON "${lumora_cmake_args[@]}" >/dev/null
cmake --build "$asan_dir" -j"$jobs"
ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1 print_stacktrace=1" \
  ctest --test-dir "$asan_dir" --output-on-failure -j"$jobs"
