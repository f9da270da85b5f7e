#!/usr/bin/env bash
# Runs the real program at 1920 x 1080 for a long time under random real input and watches it:
# resident memory and presented frames once a second, OpenGL errors after every frame, and at the
# end Escape. Passes when the program never died, ended with status 0 after Escape, wrote nothing
# but its frame lines (so no OpenGL error), never went as long as the gap limit without a new
# frame and grew its memory after the warm-up by less than the growth limit; the limits and the
# warm-up follow from the run's length (below). The frame rates are only reported.
#
#   scripts/soak.sh [seconds]     default 600; builds its own tree, build-soak, with the frame checks
#   VELTORA_SOAK_SAMPLES=file     also keeps the samples there (second, resident kB, frames so far,
#                                 clock time) and the input actions, with their times, in file.input
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
[ "$seconds" -ge 20 ] || { echo "soak: a run takes at least 20 s" >&2; exit 2; }
# Memory settles during the first minute, while the driver compiles its shader variants for the
# states the input reaches.
warmup=$((seconds >= 180 ? 60 : seconds / 4))
# Settled in the same state, resident memory still differs by a few per cent from one checkpoint
# to the next (up to 3 % between 15 s and 60 s in one-minute runs, either way), so a short run
# can only tell a leak that outgrows those swings: 10 %, some 40 MB in a minute.
growth_limit=$((seconds >= 180 ? 1 : 10))
# A frame may take seconds on a software renderer, but not a minute, nor a quarter of a short run.
gap_limit=$((seconds / 4 < 60 ? seconds / 4 : 60))

# Always a private X server of the program's own size, never the caller's display.
if [ -z "${VELTORA_SOAK_SERVER:-}" ]; then
    cmake -S . -B build-soak -DVELTORA_FRAME_CHECKS=ON -DBUILD_TESTING=OFF >/dev/null
    cmake --build build-soak -j"${VELTORA_JOBS:-8}" --target veltora runtime_shaders runtime_assets >/dev/null
    VELTORA_SOAK_SERVER=1 VELTORA_SCREEN=1920x1080x24 exec scripts/with_xvfb.sh "$0" "$@"
fi

work=$(mktemp -d)
program=""
input=""
cleanup() {
    [ -n "$input" ] && kill "$input" 2>/dev/null
    [ -n "$program" ] && kill -9 "$program" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

log=$work/frames.txt
(cd build-soak/bin && exec ./veltora) 2>"$log" &
program=$!
# A program that has ended stays a zombie until it is waited for, but has no memory any more.
alive() { grep -q '^VmRSS:' "/proc/$program/status" 2>/dev/null; }
rss() { awk '/^VmRSS:/ {print $2}' "/proc/$program/status" 2>/dev/null || true; }

window=""
for _ in $(seq 300); do
    window=$(xdotool search --classname '^veltora$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "soak: the window never appeared" >&2; exit 1; }
frames() { grep -c '^frame ' "$log" || true; }
for _ in $(seq 600); do
    [ "$(frames)" -gt 0 ] && break
    alive || break
    sleep 0.1
done

pick() { local items=("$@"); echo "${items[RANDOM % ${#items[@]}]}"; }
# Every letter binding, T and H among them; Escape only at the end.
letters=(a c d e g h i l n o p s t u w)
# One random action after another, for as long as the soak lasts.
(
    set +e
    while true; do
        action=$((RANDOM % 9))
        [ -n "${VELTORA_SOAK_SAMPLES:-}" ] && echo "$(date +%s.%N) $action" >>"$VELTORA_SOAK_SAMPLES.input"
        case $action in
        0 | 1) xdotool key "$(pick "${letters[@]}")" ;;
        2) xdotool keydown shift key "$(pick l u "${letters[@]}")" keyup shift ;;
        3) # A drag of any length, from anywhere, the edges included, in a few moves.
            args="mousemove $((RANDOM % 1920)) $((RANDOM % 1080)) mousedown 1"
            for _ in $(seq $((RANDOM % 6))); do
                args+=" mousemove $((RANDOM % 1920)) $((RANDOM % 1080))"
            done
            xdotool $args mouseup 1 ;;
        4) xdotool click --repeat $((1 + RANDOM % 30)) --delay $((RANDOM % 20)) "$(pick 4 5 6 7)" ;;
        5) key=$(pick KP_Add KP_Subtract plus minus)
            xdotool keydown "$key"; sleep "0.$((RANDOM % 10))$((RANDOM % 10))"; xdotool keyup "$key" ;;
        6) xdotool windowsize "$window" $((1 + RANDOM % 1920)) $((1 + RANDOM % 1080)) ;;
        7) xdotool windowsize "$window" 1920 1080 ;;
        8) xdotool key t key h ;;
        esac
        sleep "0.0$((RANDOM % 10))"
    done
) >/dev/null 2>&1 &
input=$!

# Resident memory swings by a hundred megabytes with the window's size and what the frame draws,
# so it is compared at two checkpoints in one state: input paused, keys and buttons let go, the
# window at 1920 x 1080, a few frames drawn.
settle() {
    xdotool keyup KP_Add keyup KP_Subtract keyup plus keyup minus keyup shift mouseup 1 >/dev/null 2>&1 || true
    xdotool windowsize "$window" 1920 1080 >/dev/null 2>&1 || true
    sleep 3
}
samples=$work/samples.txt
for second in $(seq "$seconds"); do
    sleep 1
    memory=$(rss)
    if [ -z "$memory" ]; then
        wait "$program" && status=0 || status=$?
        echo "soak: FAIL: the program ended after $second s with status $status" >&2
        tail -n 20 "$log" | grep -v '^frame ' >&2 || true
        exit 1
    fi
    echo "$second $memory $(frames) $(date +%s.%N)" >>"$samples"
    if [ "$second" = "$warmup" ]; then
        kill -STOP "$input"
        settle
        base=$(rss)
        kill -CONT "$input"
    fi
done

kill "$input" 2>/dev/null; wait "$input" 2>/dev/null || true
input=""
settle
final=$(rss)
xdotool key Escape
status=timeout
for _ in $(seq 600); do
    if ! alive; then
        wait "$program" && status=0 || status=$?
        break
    fi
    sleep 0.1
done
program_ended=$program
program=""

report=$(awk -v warmup="$warmup" -v base="$base" -v final="$final" '
    { second[NR] = $1; rss[NR] = $2; frames[NR] = $3 }
    $2 > peak { peak = $2 }
    # Timed by the clock, not by counting samples: those around a checkpoint lie seconds apart.
    NR == 1 || frames[NR] != frames[NR - 1] { since = $4 }
    $4 - since > longest { longest = $4 - since }
    END {
        n = NR
        printf "%d s, %d frames, %.1f frames per second on average\n", second[n], frames[n], frames[n] / second[n]
        printf "resident memory settled at 1920 x 1080: %d kB after %d s, %d kB at the end (%+.2f %%); most while running %d kB\n", base, warmup, final, (final - base) * 100 / base, peak
        line = ""
        slowest = -1
        for (i = 10; i <= n; i += 10) {
            first = i > 10 ? i - 10 : 1
            rate = (frames[i] - frames[first]) / (second[i] - second[first])
            if (slowest < 0 || rate < slowest) slowest = rate
            if (rate > fastest) fastest = rate
            line = line sprintf(" %.1f", rate)
        }
        printf "frames per second by ten seconds:%s\n", line
        printf "slowest ten seconds %.1f, fastest %.1f frames per second; longest time without a new frame %.1f s\n", slowest, fastest, longest
        printf "longest %d\n", int(longest)
    }' "$samples")
echo "$report" | grep -v '^longest ' | sed 's/^/soak: /'

[ -n "${VELTORA_SOAK_SAMPLES:-}" ] && cp "$samples" "$VELTORA_SOAK_SAMPLES"

failed=0
if [ "$status" != 0 ]; then
    echo "soak: FAIL: exit status $status after Escape (pid $program_ended)" >&2
    failed=1
fi
errors=$(grep -v '^frame ' "$log" || true)
if [ -n "$errors" ]; then
    echo "soak: FAIL: the program reported:" >&2
    echo "$errors" | sort | uniq -c | head -n 20 >&2
    failed=1
fi
if [ "$((final * 100))" -ge "$((base * (100 + growth_limit)))" ]; then
    echo "soak: FAIL: resident memory grew by $growth_limit % or more after the warm-up" >&2
    failed=1
fi
read -r _ longest <<<"$(echo "$report" | grep '^longest ')"
if [ "$longest" -ge "$gap_limit" ]; then
    echo "soak: FAIL: $longest s passed without a frame (the limit is $gap_limit s)" >&2
    failed=1
fi
[ "$failed" = 0 ] && echo "soak: PASS"
exit "$failed"
