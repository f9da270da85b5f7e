#!/usr/bin/env bash
# Builds the benchmark and runs it under a private X server at 1920 x 1080 with every case, then
# at 1280 x 720 and 3840 x 2160 with the frame cases only, to show how the cost grows with pixels.
# Tables go to standard output; the figures also go to build/bench/bench-<width>x<height>.json.
#   scripts/bench.sh [FRAMES]      (at least 300 frames a case by default)
#   scripts/bench.sh sweep [FRAMES] [SEED]
#                                  random views at 1920 x 1080 instead, every flag on, each frame
#                                  drained (20,000 by default); reports the longest with its view
#   scripts/bench.sh replay VIEW [FRAMES]
#                                  draws one view as the sweep printed it
# With "windows" first (scripts/bench.sh windows [sweep|replay] ...), the same runs of the Windows
# build's benchmark under Wine, in a fresh Wine prefix each; its figures go to
# build-windows/bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = windows ]; then
    shift
    bash scripts/windows.sh
    tree=build-windows
    program=(../../scripts/with_wine.sh wine ./veltora_bench.exe)
else
    cmake -S . -B build >/dev/null
    tree=build
    program=(./veltora_bench)
fi
cmake --build "$tree" -j8 --target veltora_bench
out=$(pwd)/$tree/bench
mkdir -p "$out"

# The report's path as the program sees it: Wine's drive Z: is the root.
report_path() {
    if [ "$tree" = build-windows ]; then
        echo "Z:${1//\//\\}"
    else
        echo "$1"
    fi
}

run() {
    local size=$1
    shift
    echo "== ${size}"
    (cd "$tree/bin" && VELTORA_SCREEN="${size}x24" ../../scripts/with_xvfb.sh "${program[@]}" \
        --frames "$frames" --json "$(report_path "$out/bench-${size}${suffix:-}.json")" "$@")
}

case ${1:-} in
sweep)
    frames=300
    suffix=-sweep
    run 1920x1080 --sweep "${2:-20000}" --seed "${3:-1}"
    ;;
replay)
    frames=${3:-30}
    suffix=-replay
    run 1920x1080 --replay "$2"
    ;;
*)
    frames=${1:-300}
    run 1920x1080
    run 1280x720 --frames-only
    run 3840x2160 --frames-only
    ;;
esac
