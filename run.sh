#!/usr/bin/env bash
# Sets up, builds and starts the program; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec "${LUMORA_BUILD_DIR:-build}/bin/Lumora02" "$@"
