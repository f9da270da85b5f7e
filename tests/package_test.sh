#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what a user would get from it: the
# program beside its complete runtime layout, the launcher, the desktop entry and the icon, a
# Depends field that covers every library the program links, and, when a display is available,
# that the launcher started from elsewhere finds every resource.
#
# Usage: package_test.sh BUILD_DIR RUNTIME_DIR
set -euo pipefail

build_dir=$1
runtime_dir=$2
work=$(mktemp -d)
viewer=
cleanup() {
    if [ -n "$viewer" ]; then
        kill "$viewer" 2>/dev/null || true
        wait "$viewer" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack did not build the package" >&2; exit 1; }
packages=("$work"/out/veltora_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: expected one veltora_*.deb" >&2; exit 1; }
deb=${packages[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = veltora ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Version)" ] || fail "no Version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
echo "Depends: $depends"
# grep finds no name in an empty field and fails; the checks below then say what is missing.
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v '^$' | sort -u || true)
requires() {
    grep -qx "$1" <<<"$depends_names" || fail "Depends lacks $1"
}
# Loaded at run time rather than linked: the software renderer and the failure box's font.
requires libgl1-mesa-dri
requires fonts-dejavu-core

# The file list, as paths relative to the package root.
dpkg-deb -c "$deb" | awk '{ print $1, $6 }' | sed 's| \./| /|' >"$work/contents"
has() {
    grep -q " $1\$" "$work/contents" || fail "package lacks $1"
}
executable() {
    grep -Eq "^-rwxr-xr-x $1\$" "$work/contents" || fail "$1 is missing or not executable"
}
executable /usr/bin/veltora
executable /usr/lib/veltora/bin/veltora
has /usr/share/applications/veltora.desktop

layout=/usr/lib/veltora/Veltora
for shader in vertex.txt fragment.txt skyvertex.txt skyfragment.txt shapevertex.txt shapefragment.txt \
    passthroughvertex.txt passthroughfragment.txt blurhfragment.txt blurvfragment.txt; do
    has "$layout/$shader"
done

# The pictures and the model come from the asset tool; once it has made them, all of them ship.
if [ -d "$runtime_dir/models" ]; then
    for model in day.jpg night.jpg normals.jpg water.jpg clouds.jpg seadepth.jpg sphere.obj help.png \
        Skybox_right1.jpg Skybox_left2.jpg Skybox_top3.jpg Skybox_bottom4.jpg Skybox_front5.jpg \
        Skybox_back6.jpg; do
        has "$layout/models/$model"
    done
else
    echo "note: the build tree has no models yet; only the shaders were checked"
fi
# Whatever else the runtime layout holds ships too, apart from the icons and the licence list.
(cd "$runtime_dir" && find . -type f ! -name 'veltora-icon-*.png' ! -name veltora.ico ! -name SOURCES.txt | sed 's|^\./||') |
    while read -r file; do
        grep -q " $layout/$file\$" "$work/contents" || echo "$file"
    done >"$work/unshipped"
[ ! -s "$work/unshipped" ] || fail "runtime files not shipped: $(tr '\n' ' ' <"$work/unshipped")"

mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
root=$work/root

desktop-file-validate "$root/usr/share/applications/veltora.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=veltora' "$root/usr/share/applications/veltora.desktop" || fail "the desktop entry does not start veltora"
grep -qx 'Icon=veltora' "$root/usr/share/applications/veltora.desktop" || fail "the desktop entry does not name the icon"

# The icon at each size of the desktops' icon themes, the asset tool's picture, read by its own
# PNG header (signature, then the IHDR chunk's width and height) rather than by a tool's wording.
png_size() {
    [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; return; }
    echo "$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ') x $(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"
}
if [ -f "$runtime_dir/models/veltora-icon-256.png" ]; then
    for size in 16 22 24 32 48 64 128 256; do
        icon=$root/usr/share/icons/hicolor/${size}x$size/apps/veltora.png
        if [ ! -f "$icon" ]; then
            fail "package lacks the $size px icon"
        elif [ "$(png_size "$icon")" != "$size x $size" ]; then
            fail "the $size px icon is not a $size x $size PNG: $(png_size "$icon")"
        elif ! cmp -s "$icon" "$runtime_dir/models/veltora-icon-$size.png"; then
            fail "the $size px icon is not the asset tool's picture"
        fi
    done
else
    echo "note: the build tree has no icons yet"
fi
[ ! -f "$runtime_dir/models/SOURCES.txt" ] || has /usr/share/doc/veltora/SOURCES.txt

# Every library the program links must come from a package that Depends names.
program=$root/usr/lib/veltora/bin/veltora
for soname in $(readelf -d "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
    # dpkg -S fails when no package owns the file; that is the failure reported below, so it
    # must not end the script here.
    owners=$(dpkg -S "*/$soname" 2>/dev/null | sed -E 's/:.*//; s/, /\n/g' | sort -u || true)
    [ -n "$owners" ] || { fail "no installed package owns $soname"; continue; }
    covered=no
    for owner in $owners; do
        grep -qx "${owner%:*}" <<<"$depends_names" && covered=yes
    done
    [ $covered = yes ] || fail "$soname comes from $(tr '\n' ' ' <<<"$owners")which Depends does not name"
done

# Started from an unrelated directory, the launcher runs the program against the packaged layout.
# A start-up failure shows in the box and, first, on standard error; a running viewer is asked to
# quit with Escape.
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    (cd / && exec "$root/usr/bin/veltora") 2>"$work/stderr" &
    viewer=$!
    screen=$(xwininfo -root | awk '/-geometry/ { print $2 }')
    status=
    for tick in $(seq 600); do
        if ! kill -0 "$viewer" 2>/dev/null; then
            status=0
            wait "$viewer" || status=$?
            viewer=
            break
        fi
        grep -q 'Error occured' "$work/stderr" && break
        # Escape is sent again every two seconds, in case the first one came before the window
        # could take the keyboard; the viewer acts on the first release it reads.
        if [ $((tick % 20)) -eq 0 ] && xwininfo -root -children | grep -q " $screen "; then
            xdotool key Escape
        fi
        sleep 0.1
    done
    if grep -q 'Error occured' "$work/stderr"; then
        fail "the installed viewer failed to start: $(cat "$work/stderr")"
    elif [ -z "$status" ]; then
        fail "the installed viewer did not quit"
    elif [ "$status" -ne 0 ]; then
        fail "the installed viewer exited with status $status: $(cat "$work/stderr")"
    fi
else
    echo "note: no display; the installed viewer was not started"
fi

[ $failures -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package checks passed"
