#!/usr/bin/env bash
# Builds the Windows program, cross-compiled with MinGW-w64, and its runtime layout into
# build-windows/: bin/Veltora.exe beside Veltora/, as on Linux. Installs what is missing and builds
# the Windows libraries from Debian's sources when the cache lacks them (scripts/windows_deps.sh).
# The pictures are made by the native build's asset tool, in build/.
#   scripts/windows.sh           the program and its runtime layout
#   scripts/windows.sh tests     the same, and the test programs that run under Wine
#   scripts/windows.sh package   the same, and the setup program and the portable zip:
#                                build-windows/Veltora-<version>-setup.exe and -windows.zip
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VELTORA_JOBS:-$(nproc)}

targets=(--target veltora runtime_shaders runtime_assets)
native_targets=(--target veltora_assets)
case ${1:-} in
"") ;;
tests)
    # The end-to-end run compares the Windows program with the native one, in its runtime layout.
    targets=()
    native_targets+=(veltora runtime_shaders runtime_assets)
    ;;
package) targets=(--target windows_package) ;;
*) echo "usage: scripts/windows.sh [tests|package]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
prefix=$(bash scripts/windows_deps.sh | tail -n 1)

cmake -S . -B build >/dev/null
cmake --build build -j"$jobs" "${native_targets[@]}"

# A new prefix (the libraries were rebuilt) invalidates what the last configuration found in the old one.
fresh=()
if ! grep -qxF "VELTORA_DEPS_PREFIX:PATH=$prefix" build-windows/CMakeCache.txt 2>/dev/null; then
    fresh=(--fresh)
fi
cmake "${fresh[@]}" -S . -B build-windows \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DVELTORA_DEPS_PREFIX="$prefix" \
    -DVELTORA_HOST_ASSET_TOOL="$PWD/build/tools/veltora_assets" \
    -DVELTORA_NATIVE_PROGRAM="$PWD/build/bin/veltora" >/dev/null
cmake --build build-windows -j"$jobs" "${targets[@]}"
