#!/usr/bin/env bash
# Checks the README's run command as a user meets it: under a private X server, scripts/run.sh
# builds and starts the viewer, whose full-screen window shows the scene, and Escape ends it with
# status 0. Given a command, checks that one instead, such as an installed package's launcher.
#   .ci/check_run_command.sh [COMMAND]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/with_xvfb.sh bash -c '
set -euo pipefail
command=$0
screen=$(xwininfo -root | awk "/Width:/ { w = \$2 } /Height:/ { h = \$2 } END { print w \"x\" h }")
$command &
viewer=$!

# The window is up once a top-level window covers the whole screen; the scene is drawn once the
# screen is no longer black.
shown=
for _ in $(seq 1200); do
    kill -0 "$viewer" 2>/dev/null || break
    if xwininfo -root -children | grep -q " ${screen}+0+0 "; then
        mean=$(import -window root -format "%[fx:mean]" info: 2>/dev/null || echo 0)
        if awk "BEGIN { exit !($mean > 0.02) }"; then
            shown=yes
            break
        fi
    fi
    sleep 0.5
done
if [ -z "$shown" ]; then
    echo "FAIL: $command showed no full-screen window with the scene" >&2
    kill "$viewer" 2>/dev/null || true
    exit 1
fi
echo "$command: a ${screen} window shows the scene"

xdotool key Escape
status=0
wait "$viewer" || status=$?
if [ "$status" != 0 ]; then
    echo "FAIL: the viewer ended with status $status on Escape" >&2
    exit 1
fi
echo "$command: Escape ended the viewer with status 0"
' "${1:-bash scripts/run.sh}"
