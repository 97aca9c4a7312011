#!/usr/bin/env bash
# Sets up, builds and starts the program; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
# The program with its libraries and the camera simulator (camsim); the
# tests are left to test.sh.
scripts/setup.sh lumora_program
exec "${LUMORA_BUILD_DIR:-build}/bin/Lumora02" "$@"
