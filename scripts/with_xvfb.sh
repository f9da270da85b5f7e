#!/usr/bin/env bash
# Runs a command against a private Xvfb server that lives exactly as long as the command.
# The server takes the first free display number; VELTORA_SCREEN sets its size (default 1920x1080x24).
set -euo pipefail

screen=${VELTORA_SCREEN:-1920x1080x24}
displayfile=$(mktemp)
# -noreset: without it the server resets whenever its last client leaves, and the next client
# that connects during the reset fails.
Xvfb -displayfd 3 -screen 0 "$screen" -noreset -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$displayfile"' EXIT

for _ in $(seq 200); do
    [ -s "$displayfile" ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
number=$(tr -d '[:space:]' <"$displayfile")
[ -n "$number" ] || { echo "Xvfb did not report its display" >&2; exit 1; }

export DISPLAY=":$number"
"$@"
