#!/usr/bin/env bash
# Takes the README's pictures of the real viewer under a private X server at 1920 x 1080: the start
# view, the terminator, the nearest zoom over cloud and the farthest zoom, into docs/ (or the
# directory given). Each picture starts the viewer afresh, so the planet has turned about as far.
#   scripts/screenshots.sh [DIRECTORY]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath "${1:-docs}")
mkdir -p "$out"
cmake -S . -B build >/dev/null
cmake --build build -j6 --target veltora runtime_shaders runtime_assets >/dev/null

cd build/bin
VELTORA_SCREEN=1920x1080x24 OUT="$out" ../../scripts/with_xvfb.sh bash -c '
set -euo pipefail
# Mean brightness (0 to 1) of a square of the screen.
brightness() { import -window root -crop "$3x$3+$1+$2" +repage -format "%[fx:mean]" info:; }

# shot NAME XDOTOOL-ACTIONS...: starts the viewer, waits for its help picture, hides it, applies
# the actions, lets a few frames pass and takes the screen.
shot() {
    local name=$1
    shift
    ./veltora &
    local viewer=$!
    for _ in $(seq 600); do
        awk "BEGIN { exit !($(brightness 100 200 100) > 0.02) }" && break
        sleep 0.1
    done
    xdotool key h
    for action in "$@"; do
        eval "xdotool $action"
        sleep 0.3
    done
    sleep 3
    import -window root "$OUT/$name.png"
    xdotool key Escape
    wait "$viewer"
    echo "$OUT/$name.png"
}

wheel() { printf "click --repeat %d --delay 60 %d" "$2" "$1"; }

shot start-view
shot terminator "mousemove 900 540 mousedown 1 mousemove 1130 560 mouseup 1"
shot close-up "$(wheel 4 9)" "mousemove 1200 540 mousedown 1 mousemove 1000 420 mouseup 1"
shot far "$(wheel 5 22)"
'
