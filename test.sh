#!/usr/bin/env bash
# Sets up, builds and runs every test; then runs the threaded engine tests
# once more under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
build_dir=${LUMORA_BUILD_DIR:-build}
ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)"

tsan_dir=${build_dir}-tsan
cmake -S . -B "$tsan_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMORA_TSAN=ON ${LUMORA_CMAKE_ARGS:-} >/dev/null
cmake --build "$tsan_dir" --target app_engine_tests -j"$(nproc)"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$tsan_dir/tests/app_engine_tests"
