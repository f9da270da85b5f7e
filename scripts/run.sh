#!/usr/bin/env bash
# Installs what is missing, builds the viewer and starts it on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"
cd build/bin
exec ./veltora
