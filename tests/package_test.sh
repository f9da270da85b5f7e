#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what a user would get from it: the
# program beside the link to its complete runtime layout, the launcher, the desktop entry, the
# icons, the manual page, the AppStream metadata, the copyright file and the changelog, a Depends
# field that covers every library the program links, a hardened program, a package that lintian
# passes without an error or a warning, a version and a file name that name the Debian release it
# was built for, and, when a display is available, that the launcher started from elsewhere finds
# every resource.
#
# Usage: package_test.sh BUILD_DIR RUNTIME_DIR VERSION
set -euo pipefail

build_dir=$1
runtime_dir=$2
project_version=$3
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
dbgsym=${deb/\/veltora_//veltora-dbgsym_}

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = veltora ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
# Built for this Debian release: its version and file name carry the release's number, so that the
# packages of two releases can lie side by side; elsewhere the version is the project's.
os_field() { (. /etc/os-release && echo "${!1:-}"); }
release=
[ "$(os_field ID)" != debian ] || release=$(os_field VERSION_ID)
expected_version=$project_version${release:+~deb${release}u1}
[ "$(field Version)" = "$expected_version" ] || fail "Version is '$(field Version)', not '$expected_version'"
[ "$(basename "$deb")" = "veltora_${expected_version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package's file name $(basename "$deb") does not carry its version"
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
dpkg-deb -c "$deb" | awk '$1 ~ /^l/ { print $1, $6, $7, $8 }' | sed 's| \./| /|' >"$work/contents-links"
has() {
    grep -q " $1\$" "$work/contents" || fail "package lacks $1"
}
executable() {
    grep -Eq "^-rwxr-xr-x $1\$" "$work/contents" || fail "$1 is missing or not executable"
}
executable /usr/bin/veltora
executable /usr/lib/veltora/bin/veltora
has /usr/share/applications/veltora.desktop
has /usr/share/metainfo/org.veltora.veltora.metainfo.xml
has /usr/share/man/man1/veltora.1.gz
has /usr/share/doc/veltora/copyright
has /usr/share/doc/veltora/changelog.gz
grep -q '^lrwxrwxrwx /usr/lib/veltora/Veltora -> \.\./\.\./share/veltora$' "$work/contents-links" ||
    fail "/usr/lib/veltora/Veltora is not a link to ../../share/veltora"

layout=/usr/share/veltora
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

# The changelog's latest entry is the package's version, and names the release it was built for.
gzip -dc "$root/usr/share/doc/veltora/changelog.gz" >"$work/changelog"
entry() { dpkg-parsechangelog -l "$work/changelog" -S"$1"; }
[ "$(entry Version)" = "$(field Version)" ] || fail "the changelog's latest entry is version '$(entry Version)'"
[ -z "$release" ] || [ "$(entry Distribution)" = "$(os_field VERSION_CODENAME)" ] ||
    fail "the changelog's latest entry is for '$(entry Distribution)', not '$(os_field VERSION_CODENAME)'"

desktop-file-validate "$root/usr/share/applications/veltora.desktop" || fail "the desktop entry is not valid"
grep -qx 'Exec=veltora' "$root/usr/share/applications/veltora.desktop" || fail "the desktop entry does not start veltora"
grep -qx 'Icon=veltora' "$root/usr/share/applications/veltora.desktop" || fail "the desktop entry does not name the icon"
# A dock matches the running window to its entry by the window's class.
grep -qx 'StartupWMClass=Veltora' "$root/usr/share/applications/veltora.desktop" ||
    fail "the desktop entry does not name the window's class"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.veltora.veltora.metainfo.xml" >"$work/appstream" 2>&1 ||
    fail "the AppStream metadata is not valid: $(cat "$work/appstream")"
grep -q '<launchable type="desktop-id">veltora.desktop</launchable>' "$root/usr/share/metainfo/org.veltora.veltora.metainfo.xml" ||
    fail "the AppStream metadata does not launch the desktop entry"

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

# The manual page formats without a complaint.
man_warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 "$root/usr/share/man/man1/veltora.1.gz" 2>&1 >/dev/null || true)
[ -z "$man_warnings" ] || fail "the manual page gives warnings: $man_warnings"

# The debug symbols' package, as Debian makes one: the program's debug sections where a debugger
# looks for them by the packaged program's build-id, and the function main found in them with its
# source line.
if [ -f "$dbgsym" ]; then
    echo "debug symbols: $(basename "$dbgsym"), $(stat -c %s "$dbgsym") bytes"
    version=$(field Version)
    for expected in "Package: veltora-dbgsym" "Section: debug" "Priority: optional" \
        "Depends: veltora (= $version)" "Auto-Built-Package: debug-symbols"; do
        [ "$(dpkg-deb -f "$dbgsym" "${expected%%:*}")" = "${expected#*: }" ] ||
            fail "veltora-dbgsym's ${expected%%:*} is '$(dpkg-deb -f "$dbgsym" "${expected%%:*}")', not '${expected#*: }'"
    done
    mkdir "$work/dbgsym"
    dpkg-deb -x "$dbgsym" "$work/dbgsym"
    build_id=$(readelf -n "$root/usr/lib/veltora/bin/veltora" | sed -n 's/.*Build ID: //p')
    debug=$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
    [ "$(dpkg-deb -f "$dbgsym" Build-Ids)" = "$build_id" ] ||
        fail "veltora-dbgsym's Build-Ids is '$(dpkg-deb -f "$dbgsym" Build-Ids)', the program's build-id $build_id"
    [ "$(readlink "$work/dbgsym/usr/share/doc/veltora-dbgsym")" = veltora ] ||
        fail "/usr/share/doc/veltora-dbgsym is not a link to veltora's"
    if [ ! -f "$debug" ]; then
        fail "veltora-dbgsym has no /usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
    else
        [ "$(readelf -n "$debug" 2>/dev/null | sed -n 's/.*Build ID: //p')" = "$build_id" ] ||
            fail "the debug file's build-id is not the program's"
        readelf -SW "$debug" 2>/dev/null | grep -q ' \.debug_info .* C ' || fail "the debug file's sections are not compressed"
        main=$(readelf -sW "$debug" 2>/dev/null | awk '$4 == "FUNC" && $8 == "main" { print $2 }')
        line=$(addr2line -f -e "$debug" "0x${main:-0}" | tr '\n' ' ')
        [[ $line =~ ^main\ .*/src/app/main\.cpp:[0-9]+\ $ ]] ||
            fail "the debug file does not give main's source line: '$line'"
    fi
else
    fail "cpack made no $(basename "$dbgsym")"
fi

# lintian, as a distribution runs it: no error and no warning; what it still says for information
# is printed, the tags the packages override with their reasons left out.
checked=("$deb")
[ ! -f "$dbgsym" ] || checked+=("$dbgsym")
if ! lintian --fail-on error,warning -I -E --pedantic "${checked[@]}" >"$work/lintian" 2>&1; then
    fail "lintian: $(cat "$work/lintian")"
fi
sed -n '/^[IPX]:/p' "$work/lintian"

# Every hardening feature that Debian's toolchain offers on x86-64, each read from its own line of
# hardening-check's report, which grows with its version. Stack-clash protection shows only in a
# function whose frame needs probing, so hardening-check may find none to judge. Control-flow
# protection is left out: the C library's start files of Debian 12 and 13 are not marked for it,
# so no program of either release has it; branch protection is AArch64's.
hardening-check "$root/usr/lib/veltora/bin/veltora" >"$work/hardening" 2>&1 || true
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding" "Stack clash protection"; do
    verdict=$(sed -n "s/^ $feature: //p" "$work/hardening")
    case "$feature: $verdict" in
        *": yes"* | "Stack clash protection: unknown"*) ;;
        *) fail "the program is not hardened: $feature: ${verdict:-not reported}" ;;
    esac
done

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
