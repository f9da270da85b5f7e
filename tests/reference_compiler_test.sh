#!/usr/bin/env bash
# Compiles and links the viewer's programs with the Khronos reference compiler, which holds the
# shaders to the rules of the GLSL language itself rather than to one driver's leniency.
# Usage: reference_compiler_test.sh SHADER_DIR VERTEX FRAGMENT [VERTEX FRAGMENT ...]
# (file names without their .txt, one pair a program).
set -euo pipefail

if ! command -v glslangValidator >/dev/null; then
    echo "glslangValidator is missing: install the Debian package glslang-tools (scripts/setup.sh does)" >&2
    exit 1
fi

dir=$1
shift
# The compiler takes each file's stage from its extension.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
while [ $# -ge 2 ]; do
    cp "$dir/$1.txt" "$work/$1.vert"
    cp "$dir/$2.txt" "$work/$2.frag"
    if ! output=$(cd "$work" && glslangValidator -l "$1.vert" "$2.frag" 2>&1); then
        printf 'The program of %s.txt and %s.txt does not build:\n%s\n' "$1" "$2" "$output" >&2
        status=1
    fi
    shift 2
done
exit "$status"
