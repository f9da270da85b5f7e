#!/usr/bin/env bash
# Makes the Debian packages (the program's and its debug symbols'), the Windows setup program, the
# portable zip and the debug symbols' zip twice from the source tree and requires the same bytes:
# first in build/ and build-windows/ as the other scripts make them, then from a copy of the tree (its history too, but no build) in another directory, later,
# with umask 002, LC_ALL=C and TZ=Asia/Tokyo.
# The second build compiles the program again and reuses the first build's pictures and icon,
# which the asset tool makes the same way every time; it builds nothing else. On a difference
# diffoscope (installed then) shows what differs.
#   scripts/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VELTORA_JOBS:-$(nproc)}
here=$PWD
version=$(sed -n 's/^project(Veltora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=Veltora-$version-setup.exe
zip=Veltora-$version-windows.zip
debug_zip=Veltora-$version-debug.zip

work=$(mktemp -d /var/tmp/veltora-reproducible.XXXXXX)
trap 'rm -rf "$work"' EXIT

# --- The first build -------------------------------------------------------------------------------
bash scripts/windows.sh package >/dev/null
prefix=$(bash scripts/windows_deps.sh 2>/dev/null | tail -n 1)
mkdir "$work/first"
cpack --config build/CPackConfig.cmake -B "$work/first/deb" >/dev/null
cp build-windows/"$setup" build-windows/"$zip" build-windows/"$debug_zip" "$work/first/"
mv "$work"/first/deb/*.deb "$work/first/"

# --- The second build ------------------------------------------------------------------------------
second() {
    umask 002
    export LC_ALL=C TZ=Asia/Tokyo
    local tree=$work/another/place/veltora
    mkdir -p "$tree"
    tar -C "$here" --exclude='./build*' -cf - . | tar -C "$tree" -xf -
    cd "$tree"
    # The pictures, with their times, so that nothing asks for them to be made again.
    mkdir -p build/Veltora build-windows/Veltora
    cp -a "$here/build/Veltora/models" build/Veltora/
    cp -a "$here/build-windows/Veltora/models" build-windows/Veltora/

    cmake -S . -B build -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build build -j"$jobs" --target veltora runtime_shaders package_documents >/dev/null
    cpack --config build/CPackConfig.cmake -B "$work/second/deb" >/dev/null

    cmake -S . -B build-windows -DBUILD_TESTING=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
        -DVELTORA_DEPS_PREFIX="$prefix" \
        -DVELTORA_HOST_ASSET_TOOL="$here/build/tools/veltora_assets" >/dev/null
    cmake --build build-windows -j"$jobs" --target windows_package >/dev/null
    cp build-windows/"$setup" build-windows/"$zip" build-windows/"$debug_zip" "$work/second/"
    mv "$work"/second/deb/*.deb "$work/second/"
}
mkdir "$work/second"
(second)

# --- The comparison --------------------------------------------------------------------------------
status=0
for first in "$work"/first/*.*; do
    name=$(basename "$first")
    if cmp -s "$first" "$work/second/$name"; then
        echo "reproducible: $name is the same, $(sha256sum <"$first" | cut -c1-16)"
        continue
    fi
    echo "reproducible: FAIL: $name differs between the two builds" >&2
    status=1
    if ! command -v diffoscope >/dev/null; then
        sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -q install -y --no-install-recommends \
            diffoscope-minimal >/dev/null
    fi
    diffoscope --text - "$first" "$work/second/$name" | head -n 200 >&2 || true
done
exit "$status"
