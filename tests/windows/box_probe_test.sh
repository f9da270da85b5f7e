#!/usr/bin/env bash
# Proves box_probe against box_fixture with real Wine, real dialogs and a private X server, so that
# a failing Windows end-to-end test can be told apart from a probe that no longer reads boxes.
#   scripts/with_xvfb.sh scripts/with_wine.sh tests/windows/box_probe_test.sh [DIR]
# DIR holds box_probe.exe and box_fixture.exe; without it both are built here with MinGW.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=${1:-$work}
if [ $# -eq 0 ]; then
    flags=(-std=c++17 -O2 -Wall -Wextra -Wpedantic -static)
    x86_64-w64-mingw32-g++-posix "${flags[@]}" -municode "$here/box_probe.cpp" \
        -o "$bin/box_probe.exe" -luser32 -lgdi32 || exit 1
    x86_64-w64-mingw32-g++-posix "${flags[@]}" -mwindows "$here/box_fixture.cpp" \
        -o "$bin/box_fixture.exe" -luser32 || exit 1
fi

. "$(dirname "$0")/checks.sh"

# The fixture waits for its box to be pressed: one that the probe misses is ended after a limit,
# with timeout's status 124, so that the case fails and the next one runs.
fixture_limit=60

# show NAME PROBE_ARGS -- FIXTURE_ARGS: the fixture shows its box while the probe waits for it.
# The probe's output goes to $work/NAME.out, the fixture's standard error to $work/NAME.err; the
# statuses are left in $probe and $fixture.
show() {
    local name=$1 probe_args=()
    shift
    while [ "$1" != "--" ]; do probe_args+=("$1"); shift; done
    shift
    timeout -k 10 "$fixture_limit" wine "$bin/box_fixture.exe" "$@" 2>"$work/$name.err" &
    local pid=$!
    wine "$bin/box_probe.exe" "${probe_args[@]}" >"$work/$name.out" 2>/dev/null
    probe=$?
    wait "$pid"
    fixture=$?
}

# The values of the given keys in a probe's output, on one line.
values() { # NAME KEY...
    local name=$1
    shift
    for key in "$@"; do grep "^$key=" "$work/$name.out"; done | tr '\n' ' '
}

# A path, a line wider than the screen (the box is then centred with its icon off it) and a long
# line that the box wraps: the text is read back as given all the same.
wide=$(printf 'x%.0s' $(seq 700))
wrapped=$(printf 'word %.0s' $(seq 150))
show error "Error occured" -- --window closed error "Error occured" \
    "First line\\nC:\\\\data\\\\earth.png\\n$wide\\n$wrapped"
check "error box" "box=shown
caption=Error occured
text=First line\\nC:\\\\data\\\\earth.png\\n$wide\\n$wrapped
icon=error
buttons=OK
other_windows=0
pressed=OK
statuses 0 1" "$(cat "$work/error.out")
statuses $probe $fixture"
# The C runtime writes standard error in text mode: each line feed arrives as CR LF.
check "standard error" "$(printf 'Error occured: First line\r\nC:\\data\\earth.png\r\n%s\r\n%s\r\n.' \
    "$wide" "$wrapped")" "$(cat "$work/error.err"; printf .)"

show warning "Error occured" -- --window open warning "Error occured" "Careful"
check "warning, own window left open" "icon=warning other_windows=1 statuses 0 1" \
    "$(values warning icon other_windows)statuses $probe $fixture"

for icon in information question none; do
    show "$icon" "Error occured" -- "$icon" "Error occured" "Plain"
    check "$icon icon" "icon=$icon statuses 0 1" "$(values "$icon" icon)statuses $probe $fixture"
done

show unexpected --expect-none "Error occured" -- error "Error occured" "Unexpected"
check "a box where none should be" "text=Unexpected pressed=OK statuses 4 1" \
    "$(values unexpected text pressed)statuses $probe $fixture"

wine "$bin/box_probe.exe" "Error occured" 1500 >"$work/timeout.out" 2>/dev/null
probe=$?
check "no box in time" "box=none status 3" "$(values timeout box)status $probe"

wine "$bin/box_probe.exe" --expect-none "Error occured" 1500 >"$work/none.out"
probe=$?
check "no box, as expected" "box=none status 0" "$(values none box)status $probe"

# A title that differs only in case belongs to another box; that one is then pressed by its own.
timeout -k 10 "$fixture_limit" wine "$bin/box_fixture.exe" error "Error Occured" "Other" 2>/dev/null &
pid=$!
wine "$bin/box_probe.exe" "Error occured" 3000 >"$work/case.out" 2>/dev/null
probe=$?
wine "$bin/box_probe.exe" "Error Occured" >/dev/null
wait "$pid"
check "title compared exactly" "box=none status 3" "$(values case box)status $probe"

summary
