#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite under a private X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build
cmake --build build -j"$(nproc)"

scripts/with_xvfb.sh bash -c '
    glxinfo -B | grep -E "OpenGL (renderer|version) string"
    ctest --test-dir build --output-on-failure -j"$(nproc)"
'
