#!/usr/bin/env bash
# Starts a Windows test program under Wine for CTest: the cross build's emulator, given the wine
# command and then the program with its arguments. On a loaded machine Wine now and then fails to
# start a program at all: status 1 within milliseconds and not a byte on either stream, where a
# test program always prints something. Such a start is tried once more; a program that ran and
# failed is reported as it is.
set -uo pipefail
wine=$1
shift
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
for _ in 1 2; do
    "$wine" "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" = 0 ] || [ -s "$out" ] || [ -s "$err" ]; then
        break
    fi
done
cat "$out"
cat "$err" >&2
exit "$status"
