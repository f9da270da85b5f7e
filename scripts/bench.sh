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
#   scripts/bench.sh compare BEFORE AFTER [ROUNDS] [FRAMES]
#                                  two checkouts' benchmarks in interleaved rounds (3 and 100 by
#                                  default), each round the frame cases (--frames-only) and a sweep
#                                  of 400 views (seed 7) of both, at 1920 x 1080 (VELTORA_SCREEN
#                                  sets another size); prints each round's figures against its floor
#                                  and keeps the reports in build/bench/compare/
set -euo pipefail
cd "$(dirname "$0")/.."

# One figure of a report: the column of a row in a section, or "-" where the report has none.
figure() {
    awk -v section="  \"$2\": {" -v row="    \"$3\": {" -v column="\"$4\": " '
        $0 == section { inside = 1; next }
        /^  [^ ]/ { inside = 0 }
        inside && index($0, row) == 1 && index($0, column) {
            value = substr($0, index($0, column) + length(column))
            sub(/[,}].*/, "", value)
            found = value
        }
        END { print found == "" ? "-" : found }' "$1"
}

# A figure over the floor's median of the same run, to two places.
over_floor() {
    awk -v value="$1" -v floor="$2" 'BEGIN { if (value == "-") print "-"; else printf "%.2f\n", value / floor }'
}

# The processor counters of /proc/stat: the total and the time stolen by the host.
cpu_counters() {
    local user nice system idle iowait irq softirq steal
    read -r _ user nice system idle iowait irq softirq steal _ </proc/stat
    echo "$((user + nice + system + idle + iowait + irq + softirq + steal)) $steal"
}

compare() {
    local here trees rounds=${3:-3} frames=${4:-100} out names=(before after)
    here=$(pwd)
    trees=("$(realpath "$1")" "$(realpath "$2")")
    out=$here/build/bench/compare
    rm -rf "$out"
    mkdir -p "$out"
    for tree in "${trees[@]}"; do
        cmake -S "$tree" -B "$tree/build" >/dev/null
        cmake --build "$tree/build" -j8 --target veltora_bench >/dev/null
    done
    echo "before: ${trees[0]}"
    echo "after:  ${trees[1]}"
    for round in $(seq "$rounds"); do
        local start
        start=$(cpu_counters)
        # Every other round starts with the tree after, so that neither always runs first.
        local order=(0 1)
        if [ $((round % 2)) -eq 0 ]; then
            order=(1 0)
        fi
        for i in "${order[@]}"; do
            (cd "${trees[i]}/build/bin" && "$here/scripts/with_xvfb.sh" ./veltora_bench --frames-only \
                --frames "$frames" --json "$out/round$round-${names[i]}-frames.json" >/dev/null)
        done
        for i in "${order[@]}"; do
            (cd "${trees[i]}/build/bin" && "$here/scripts/with_xvfb.sh" ./veltora_bench --sweep 400 --seed 7 \
                --json "$out/round$round-${names[i]}-sweep.json" >/dev/null)
        done
        local end
        end=$(cpu_counters)
        awk -v start="$start" -v end="$end" -v round="$round" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
            split(start, s, " "); split(end, e, " ")
            printf "\n== round %d: load average %s, %.1f %% of the processors stolen by the host\n", round, load,
                100 * (e[2] - s[2]) / (e[1] - s[1]) }'

        local floors=() label file section row column
        # Ratios first, then the milliseconds they come from.
        printf '%-46s %10s %10s %10s %10s\n' "" before after "before ms" "after ms"
        for i in 0 1; do
            floors[i]=$(figure "$out/round$round-${names[i]}-frames.json" frame "floor (clear + present)" "median ms")
        done
        printf '%-46s %10s %10s\n' "floor, median ms" "${floors[@]}"
        while IFS='|' read -r label file section row column; do
            local cells=() values=()
            for i in 0 1; do
                values[i]=$(figure "$out/round$round-${names[i]}-$file.json" "$section" "$row" "$column")
                cells[i]=${values[i]}
                case $label in
                *floor) cells[i]=$(over_floor "${values[i]}" "${floors[i]}") ;;
                *) values[i]="" ;;
                esac
            done
            printf '%-46s %10s %10s %10s %10s\n' "$label" "${cells[@]}" "${values[@]}"
        done <<'ROWS'
default frame, median / floor|frames|frame|default (help on, panel off)|median ms
nearest zoom, Alps, median / floor|frames|frame|nearest zoom, Alps (every flag on, drained)|median ms
nearest zoom, Arabian Sea, median / floor|frames|frame|nearest zoom, Arabian Sea (every flag on, drained)|median ms
nearest zoom, Amazon, median / floor|frames|frame|nearest zoom, Amazon (every flag on, drained)|median ms
nearest zoom, Greenland, median / floor|frames|frame|nearest zoom, Greenland (every flag on, drained)|median ms
sweep (400 views, seed 7), median / floor|sweep|sweep|random views, every flag on, drained|median ms
sweep (400 views, seed 7), p95 / floor|sweep|sweep|random views, every flag on, drained|p95 ms
start-up over the floor's first frame, ms|frames|start-up|more than the floor's first frame|ms
peak resident, MiB|frames|frame memory|peak resident (ru_maxrss)|MiB
ROWS
    done
}

if [ "${1:-}" = compare ]; then
    shift
    compare "$@"
    exit
fi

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
