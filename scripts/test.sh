#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite under a private X
# server: once in the normal build (build) and once with AddressSanitizer and UndefinedBehavior-
# Sanitizer (build-asan). Ends with the first failing run's status.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/setup.sh
cmake -S . -B build
cmake --build build -j"$jobs"
cmake -S . -B build-asan -DVELTORA_SANITIZE=ON
cmake --build build-asan -j"$jobs"

status=0
VELTORA_JOBS=$jobs scripts/with_xvfb.sh bash -c '
    glxinfo -B | grep -E "OpenGL (renderer|version) string"
    ctest --test-dir build --output-on-failure -j"$(nproc)"
' || status=$?

# The sanitizer run. The libraries' own leaks are left out (tests/lsan.supp says whose), and the
# OpenGL driver is loaded from the start so that it stays loaded until the leak check: unloaded,
# the blocks it still holds would look lost. The driver then precedes the sanitizer runtime in the
# list of loaded libraries, which is harmless as it replaces none of the runtime's functions.
# Every program a test starts inherits this. The soak and the package test would run the same
# unsanitized program and package again, so they run in the normal build only.
driver=$(find /usr/lib/*/dri -name swrast_dri.so -print -quit)
scripts/with_xvfb.sh env \
    ASAN_OPTIONS=verify_asan_link_order=0 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    LD_PRELOAD="$driver" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'soak|package' || sanitized=$?

if [ "$status" = 0 ]; then
    status=${sanitized:-0}
fi
exit "$status"
