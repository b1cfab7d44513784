#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRENDOLA_BENCH=OFF
cmake --build build --target quirendola
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Built build/bin/quirendola, but there is no display to show it on:" >&2
    echo "start it from a desktop session (DISPLAY or WAYLAND_DISPLAY set)." >&2
    exit 1
fi
exec build/bin/quirendola
