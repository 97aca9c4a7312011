#!/usr/bin/env bash
# Sets up, builds and starts the program; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
# The program, its two setup libraries, the Camera Link plug-in and the
# camera simulator (camsim); the tests are left to test.sh.
scripts/setup.sh Lumora02 Parvex Brevik Lumora02CL camsim_program
exec "${LUMORA_BUILD_DIR:-build}/bin/Lumora02" "$@"
