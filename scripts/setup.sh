#!/usr/bin/env bash
# Installs what the build needs (Debian 12), configures the build folder and
# builds the given targets (all of them, tests included, when none is given).
# Once the packages are there and the folder is configured, only the build
# runs.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config qt6-base-dev libx11-dev qt6-translations-l10n fonts-noto-cjk libgtest-dev libgmock-dev
          xvfb dbus-x11 at-spi2-core python3-pyatspi)
# One query for all of them; a package dpkg has never heard of is missing too.
installed=" $({ dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true; } |
              awk '$1 == "installed" { printf "%s ", $2 }')"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages; run as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir=${LUMORA_BUILD_DIR:-build}
. scripts/cmake_args.sh
. scripts/configure.sh
lumora_configure "$build_dir" -DCMAKE_BUILD_TYPE=Release "${lumora_cmake_args[@]}"
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
