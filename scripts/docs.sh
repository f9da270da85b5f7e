#!/usr/bin/env bash
# Draws the documentation's diagrams from their Graphviz sources: docs/frame.dot -> docs/frame.svg.
# The pictures are committed so that they show on the web; with --check nothing is written and the
# exit status tells whether the committed pictures still match their sources.
set -euo pipefail
cd "$(dirname "$0")/.."

check=no
[ "${1:-}" = --check ] && check=yes

status=0
for source in docs/*.dot; do
    picture=${source%.dot}.svg
    if [ $check = yes ]; then
        if ! dot -Tsvg "$source" | cmp -s - "$picture"; then
            echo "$picture is out of date: run bash scripts/docs.sh" >&2
            status=1
        fi
    else
        dot -Tsvg "$source" -o "$picture"
    fi
done
exit $status
