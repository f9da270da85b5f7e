#!/usr/bin/env bash
# Runs the program's start-up, one frame and the Escape shut-down under valgrind's memcheck and
# fails on any memory error or leak that is not the driver's or a library's (tests/memcheck.supp
# says whose each suppressed one is). Slow: the software renderer runs on valgrind's CPU.
#
#   scripts/memcheck.sh [build-dir]     default build; builds it first
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ -z "${VELTORA_MEMCHECK_SERVER:-}" ]; then
    cmake -S . -B "$build" >/dev/null
    cmake --build "$build" -j"${VELTORA_JOBS:-8}" --target veltora runtime_shaders runtime_assets >/dev/null
    # A small screen: what is allocated and freed does not depend on the window's size, but the
    # software renderer's full-screen frames take hours on valgrind's CPU.
    VELTORA_MEMCHECK_SERVER=1 VELTORA_SCREEN=${VELTORA_SCREEN:-480x270x24} exec scripts/with_xvfb.sh "$0" "$@"
fi

root=$(pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The renderer's worker threads add nothing to check and run one at a time under valgrind anyway.
(cd "$build/bin" && LP_NUM_THREADS=0 exec valgrind --tool=memcheck --leak-check=full \
    --keep-debuginfo=yes --num-callers=40 \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --suppressions="$root/tests/memcheck.supp" --gen-suppressions=all --error-exitcode=99 --log-file="$log" ./veltora) &
program=$!

# Escape waits in the window's queue while the scene loads; the first frame reads it and quits.
# A key sent before the window is mapped is lost, so it goes again until the program has ended.
for _ in $(seq 1200); do
    kill -0 "$program" 2>/dev/null || break
    if xdotool search --onlyvisible --classname '^veltora$' >/dev/null 2>&1; then
        xdotool key Escape
    fi
    sleep 5
done
wait "$program" && status=0 || status=$?

grep -E '(definitely|indirectly) lost:|ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== */memcheck: /'
if [ "$status" != 0 ]; then
    sed 's/^==[0-9]*== //' "$log" | grep -v '^$' | tail -n 60 >&2
    echo "memcheck: FAIL: exit status $status" >&2
    exit 1
fi
echo "memcheck: PASS"
