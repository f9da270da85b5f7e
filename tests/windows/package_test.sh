#!/usr/bin/env bash
# The Windows setup program and the portable zip under real Wine, each case in a fresh Wine prefix
# of its own, on the X server it is started on (a private one, scripts/with_xvfb.sh: the viewer
# takes the whole screen and the keyboard).
#   package_test.sh CASE BUILD_DIR VERSION PROBE
# BUILD_DIR is the Windows build tree with the package made (target windows_package), PROBE its
# install_probe.exe. CASE is one of
#   setup    a silent install into Program Files puts every file in place and nothing else (no
#            desktop shortcut unless asked for); the program carries its icon, version information,
#            manifest and debug link, the setup its own; the debug symbols' zip gives a function's
#            source line; LICENSES.txt holds every licence; the Start-menu shortcut and the
#            entry in the list of installed programs are as they should be; the viewer, started
#            through the shortcut, renders the start view and ends with status 0 on Escape; the
#            silent uninstall, run as the list runs it, leaves drive C: as it was
#   upgrade  an older release in a folder of its own, one of its files changed since, and this
#            release installed over it without naming a folder: it lands in the same folder,
#            whole, with one entry and one shortcut
#   folder   a folder whose path has spaces and non-ASCII letters, picked with /D=, with the
#            desktop shortcut asked for (/DESKTOPSHORTCUT); the uninstall takes the shortcut away
#            and leaves a file the user put there, and only that
#   zip      the zip holds one folder of the same layout, whose program starts and renders the
#            same way from its bin folder
#   pages    the setup as a user clicks through it: the licence page shows LICENSES.txt, the
#            components and the folder pages follow, and the last page's "Run Veltora", on by
#            default, starts the viewer, which renders the start view; the desktop shortcut, off
#            by default, is not made
set -euo pipefail

case_name=$1
build=$2
version=$3
probe=$4
runtime=$build/Veltora
setup=$build/Veltora-$version-setup.exe
zip=$build/Veltora-$version-windows.zip
debug_zip=$build/Veltora-$version-debug.zip
# The folder that the setup and the zip are made from.
staged=$build/package/Veltora-$version

work=$(mktemp -d)
# Ending the prefix's server ends every program in it.
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
. "$(dirname "$0")/checks.sh"

# --- The prefix ----------------------------------------------------------------------------------
# A fresh one, as on a machine that never had Veltora, whose server ends after its last program, so
# that "wineserver -w" waits for everything a step started: the uninstaller returns at once and
# finishes in a copy of itself.
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# The folder case's "ä" needs a UTF-8 locale to keep its name on the Unix side.
export LC_ALL=C.UTF-8
# No Mono or Gecko installer asking in a dialog, no menu entries written into the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if ! boot=$(wineboot -i 2>&1); then
    printf 'FAIL: Wine could not set up its prefix:\n%s\n' "$boot" >&2
    exit 1
fi
wineserver -w
# Without a window manager Wine would wait for one each time a window is hidden.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
wineserver -w
drive=$WINEPREFIX/drive_c
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Veltora.lnk'
desktop_shortcut='C:\users\Public\Desktop\Veltora.lnk'

# The Unix path of a path on drive C:, and the Windows path of a Unix one (drive Z: is the root).
unix_path() {
    local path=${1#C:\\}
    echo "$drive/${path//\\//}"
}
windows_path() {
    echo "Z:${1//\//\\}"
}

# Every path on drive C: as "./PATH", but the temporary files: the uninstaller's copy of itself
# stays there, as it does on Windows until the next start.
snapshot() {
    (cd "$drive" && find . -path './users/*/Temp' -prune -o -print | sort)
}
snapshot >"$work/before"

# check_added FILE: since the case began, drive C: has gained exactly the paths FILE lists and
# lost none.
check_added() {
    snapshot >"$work/now"
    check "what drive C: gained" "$(sort "$1")" "$(comm -13 "$work/before" "$work/now")"
    check "what drive C: lost" "" "$(comm -23 "$work/before" "$work/now")"
}

# paths PATH...: the Windows paths and everything below them, as snapshot lists them.
paths() {
    local path unix
    for path in "$@"; do
        unix=$(unix_path "$path")
        (cd "$drive" && find "./${unix#"$drive"/}")
    done
}

# --- What the package holds ----------------------------------------------------------------------
# The program without its symbols, the runtime layout without the icons (the program carries its
# own) and without the licence list, which lies at the top beside the read-me and the licences.
x86_64-w64-mingw32-strip -p -o "$work/Veltora.exe" "$build/bin/Veltora.exe"
{
    echo bin/Veltora.exe
    echo LICENSES.txt
    echo README.txt
    echo SOURCES.txt
    (cd "$runtime" && find . -type f ! -name 'veltora-icon-*.png' ! -name veltora.ico ! -name SOURCES.txt | sed 's|^\./|Veltora/|')
} | sort >"$work/layout"

# The debug symbols, which ship beside the packages, and their CRC-32 as gzip's trailer holds it.
unzip -q "$debug_zip" -d "$work/debug"
debug_crc=$(gzip -1c "$work/debug/Veltora.debug" | tail -c 8 | od -An -tx4 --endian=little -N4 | tr -d ' ')

# The name and the CRC-32 that a program's debug link holds: the name up to its NUL, the checksum
# in the four bytes at the next multiple of four after it.
debug_link() { # PROGRAM
    local name
    # objcopy only warns when the program has no such section.
    rm -f "$work/link"
    x86_64-w64-mingw32-objcopy --dump-section .gnu_debuglink="$work/link" "$1" "$work/link.exe" 2>/dev/null || true
    [ -f "$work/link" ] || { echo none; return; }
    name=$(tr '\0' '\n' <"$work/link" | sed -n 1p)
    echo "$name $(od -An -tx4 --endian=little -j$(((${#name} + 4) / 4 * 4)) -N4 "$work/link" | tr -d ' ')"
}

# The build's file that a file of the layout is a copy of; the program is compared without its
# debug link, which is checked on its own.
source_of() {
    case $1 in
    bin/Veltora.exe) echo "$work/Veltora.exe" ;;
    README.txt) echo "$build/packaging/windows/README.txt" ;;
    LICENSES.txt) echo "$staged/LICENSES.txt" ;;
    SOURCES.txt) echo "$runtime/models/SOURCES.txt" ;;
    *) echo "$runtime/${1#Veltora/}" ;;
    esac
}

# check_layout DIR [FILE]: the Unix folder DIR holds the layout (and FILE), nothing else, and each
# file of the layout is a copy of the build's.
check_layout() {
    local dir=$1 file
    check "the files in $dir" "$({ cat "$work/layout"; [ $# -lt 2 ] || echo "$2"; } | sort)" \
        "$(cd "$dir" && find . -type f | sed 's|^\./||' | sort)"
    check "the files in $dir that are not the build's" "" "$(while read -r file; do
        [ -f "$dir/$file" ] || continue
        shipped=$dir/$file
        if [ "$file" = bin/Veltora.exe ]; then
            shipped=$work/without-link.exe
            x86_64-w64-mingw32-objcopy -p --remove-section=.gnu_debuglink "$dir/$file" "$shipped"
        fi
        cmp -s "$shipped" "$(source_of "$file")" || echo "$file"
    done <"$work/layout")"
    check "the program's debug link in $dir" "Veltora.debug $debug_crc" "$(debug_link "$dir/bin/Veltora.exe")"
}

# check_lines NAME EXPECTED ACTUAL: the same lines, in any order.
check_lines() {
    check "$1" "$(sort <<<"$2")" "$(sort <<<"$3")"
}

# --- The install ---------------------------------------------------------------------------------
# Runs a Windows command line through cmd, as a script on Windows would: wine would quote an
# argument such as /D=C:\Some Dir, and NSIS ignores a quoted /D=.
windows_command() {
    wine cmd /c "$1"
    wineserver -w
}

# check_install DIR VERSION [SHORTCUT...]: the files, the Start-menu shortcut (and the other
# SHORTCUTs) and the entry of an install in the Windows folder DIR, and nothing else on drive C:.
check_install() {
    local dir=$1 version=$2 bytes link
    shift 2
    check_layout "$(unix_path "$dir")" Uninstall.exe
    paths "$dir" >"$work/wanted-added"
    paths "$shortcut" "$@" >>"$work/wanted-added"
    check_added "$work/wanted-added"

    for link in "$shortcut" "$@"; do
        check_lines "shortcut $link" "target=$dir\\bin\\Veltora.exe
arguments=
directory=$dir\\bin
icon=$dir\\bin\\Veltora.exe,0" "$(wine "$probe" link "$link")"
    done

    # The size the list shows, in KiB: every installed file, the uninstaller too.
    bytes=$(cd "$(unix_path "$dir")" && find . -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
    check_lines "uninstall entry" "DisplayName=Veltora
DisplayVersion=$version
Publisher=Veltora developers
DisplayIcon=$dir\\bin\\Veltora.exe,0
InstallLocation=$dir
UninstallString=\"$dir\\Uninstall.exe\"
QuietUninstallString=\"$dir\\Uninstall.exe\" /S
EstimatedSize=$(((bytes + 1023) / 1024))
NoModify=1
NoRepair=1" "$(wine "$probe" entry Veltora)"
}

# The uninstall as the list of installed programs runs it silently: its QuietUninstallString,
# which check_install has checked, is this command line.
uninstall() {
    wine "$1\\Uninstall.exe" /S
    wineserver -w
}

check_uninstalled() {
    check "the shortcuts after the uninstall" "" "$(paths "$shortcut" "$desktop_shortcut" 2>/dev/null)"
    check "the uninstall entry after the uninstall" absent "$(wine "$probe" entry Veltora)"
}

# --- The viewer ----------------------------------------------------------------------------------
# Mean brightness of a region of the screenshot, the three channels summed (0 to 765).
brightness() {
    convert "$work/shot.png" -crop "$1" +repage -format '%[fx:255 * (mean.r + mean.g + mean.b)]' info:
}

# run_viewer COMMAND...: the command starts the viewer and ends with its status; once the start
# view is on the screen, Escape ends it, with status 0.
run_viewer() {
    local planet= sky= outcome=timeout status= viewer
    "$@" &
    viewer=$!
    for _ in $(seq 180); do
        if ! kill -0 "$viewer" 2>/dev/null; then
            outcome=ended
            break
        fi
        if xdotool search --name '^Error occured$' >/dev/null; then
            outcome=box
            break
        fi
        import -window root "$work/shot.png"
        # The planet's disc at the start view, and the Milky Way along the bottom of the sky.
        planet=$(brightness 400x400+760+340)
        sky=$(brightness 1920x80+0+1000)
        if awk -v p="$planet" -v s="$sky" 'BEGIN { exit !(p > 100 && s > 20) }'; then
            outcome=rendered
            break
        fi
        sleep 1
    done
    check "the viewer's start (planet $planet, sky $sky)" rendered "$outcome"
    if [ "$outcome" = rendered ]; then
        xdotool key Escape
        status=running
        for _ in $(seq 60); do
            if ! kill -0 "$viewer" 2>/dev/null; then
                status=0
                wait "$viewer" || status=$?
                viewer=
                break
            fi
            sleep 1
        done
        check "the viewer's status after Escape" 0 "$status"
    fi
    # Whatever still runs ends here, so that the next steps find the prefix idle.
    if [ -n "$viewer" ]; then
        wineserver -k
        wait "$viewer" || true
    fi
}

# --- The setup's pages ---------------------------------------------------------------------------
title="Veltora $version Setup"

# wait_for_page LINE: the setup window shows the control LINE (as install_probe controls prints
# it) within a minute; its controls are then in $work/controls.
wait_for_page() {
    for _ in $(seq 60); do
        wine "$probe" controls "$title" >"$work/controls"
        grep -qxF "control=$1" "$work/controls" && return 0
        sleep 1
    done
    check "the setup's page with $1" "shown" "not shown: $(cat "$work/controls")"
    return 1
}

# Clicks the last page's Finish, and waits for the viewer that it starts to end.
finish_and_wait_for_viewer() {
    wine "$probe" click "$title" "&Finish"
    sleep 2
    while pgrep -f 'Veltora\\bin\\Veltora\.exe' >/dev/null; do
        sleep 1
    done
}

# --- The cases -----------------------------------------------------------------------------------
case $case_name in
setup)
    dir='C:\Program Files\Veltora'
    windows_command "$(windows_path "$setup") /S"
    check_install "$dir" "$version"

    check_lines "version information" "CompanyName=Veltora developers
FileDescription=Veltora, a real-time 3D viewer of the Earth as a rotating, lit globe
FileVersion=$version
InternalName=Veltora
LegalCopyright=Copyright (C) Veltora developers
OriginalFilename=Veltora.exe
ProductName=Veltora
ProductVersion=$version" "$(wine "$probe" version "$dir\\bin\\Veltora.exe")"
    # The icon at every usual size, each the asset tool's picture of that size: the 256 px one as
    # a PNG, the form Windows expects there, the smaller ones as bitmaps.
    mkdir "$work/icons"
    check_lines "icon sizes and forms" "icon=256x256 32 bits PNG
$(printf 'icon=%sx%s 32 bits bitmap\n' 128 128 64 64 48 48 32 32 24 24 16 16)" \
        "$(wine "$probe" icons "$dir\\bin\\Veltora.exe" "$(windows_path "$work/icons")")"
    for picture in "$work"/icons/*; do
        size=$(basename "${picture%.*}")
        size=${size#icon-}
        check "samples of the $size px icon unlike the desktop icon's" 0 \
            "$(samples_differing "$picture" "$runtime/models/veltora-icon-$size.png")"
    done
    # The comparison sees a single pixel.
    convert "$runtime/models/veltora-icon-256.png" -fill red -draw 'point 128,128' "$work/one-pixel.png"
    check "a pixel changed in the 256 px icon is seen" yes \
        "$([ "$(samples_differing "$work/icons/icon-256.png" "$work/one-pixel.png")" != 0 ] && echo yes)"
    # Sharp on a scaled screen: the setup program declares itself DPI aware.
    check "the setup's DPI awareness" 1 \
        "$(grep -a -c '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' "$setup")"
    # Our licence, the pictures' and one for each library built into the program.
    licences=$(unix_path "$dir")/LICENSES.txt
    check "the licences of the program and its pictures" 2 \
        "$(grep -c -e '^Veltora: GNU General Public License, version 2 or' -e '^The pictures in Veltora' "$licences")"
    # Every one that the libraries' prefix holds: those of the libraries that every release builds
    # in, and those that some release's sources need besides.
    deps=$(sed -n 's/^VELTORA_DEPS_PREFIX:PATH=//p' "$build/CMakeCache.txt")
    check "the libraries' licences" "$(ls "$deps/share/licenses" | sort | xargs)" \
        "$(tr -d '\r' <"$licences" | sed -n 's/^\([a-z0-9-]*\) (Debian.s copyright file of its source package)$/\1/p' | sort | xargs)"
    check "the licences of the libraries that every release builds in" "" \
        "$(printf '%s\n' assimp freetype glew glm imgui libsfml mingw-w64 stb utfcpp zlib | grep -vxF -f <(ls "$deps/share/licenses"))"

    # The debug symbols, alone in their zip, give a function's source line.
    check "the debug symbols' zip" Veltora.debug "$(unzip -Z1 "$debug_zip")"
    app_main=$(x86_64-w64-mingw32-nm "$work/debug/Veltora.debug" | awk '$2 == "T" && $3 == "_Z7appMainv" { print $1 }')
    check "appMain's source line in the debug symbols" "appMain() src/app/app_main.cpp" \
        "$(x86_64-w64-mingw32-addr2line -f -C -e "$work/debug/Veltora.debug" "0x${app_main:-0}" |
            sed 's|^.*/\(src/app/app_main\.cpp\):[0-9]*$|\1|' | xargs)"

    run_viewer wine "$probe" start "$shortcut"
    uninstall "$dir"
    check_uninstalled
    : >"$work/wanted-added"
    check_added "$work/wanted-added"
    ;;
upgrade)
    dir='C:\Veltora'
    makensis -V2 -WX -DVERSION=0.9.0 "$build/packaging/windows/veltora.nsi" "-XOutFile $work/older-setup.exe" ||
        { echo "FAIL: makensis could not make the older setup" >&2; exit 1; }
    windows_command "$(windows_path "$work/older-setup.exe") /S /D=$dir"
    check_install "$dir" 0.9.0
    echo "changed since" >"$(unix_path "$dir")/Veltora/vertex.txt"
    windows_command "$(windows_path "$setup") /S"
    check_install "$dir" "$version"
    run_viewer wine "$probe" start "$shortcut"
    uninstall "$dir"
    check_uninstalled
    ;;
folder)
    dir='C:\Program Files\Veltora Globe ä'
    # The setup's own path without spaces, as cmd's command line needs it.
    cp "$setup" "$work/setup.exe"
    windows_command "$(windows_path "$work/setup.exe") /S /DESKTOPSHORTCUT /D=$dir"
    check_install "$dir" "$version" "$desktop_shortcut"
    run_viewer wine "$probe" start "$shortcut"
    echo "the user's" >"$(unix_path "$dir")/Veltora/models/notes.txt"
    uninstall "$dir"
    check_uninstalled
    paths "$dir" >"$work/wanted-added"
    check_added "$work/wanted-added"
    check_lines "what the uninstall leaves" "$(printf '%s\n' . ./Veltora ./Veltora/models ./Veltora/models/notes.txt)" \
        "$(cd "$(unix_path "$dir")" && find .)"
    ;;
zip)
    dir='C:\Veltora portable'
    check "the zip's top folders" "Veltora-$version" "$(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u)"
    unzip -q "$zip" -d "$(unix_path "$dir")"
    check_layout "$(unix_path "$dir")/Veltora-$version"
    # As Explorer starts a program opened there: in its own folder.
    run_viewer wine start /wait /d "$dir\\Veltora-$version\\bin" "$dir\\Veltora-$version\\bin\\Veltora.exe"
    paths "$dir" >"$work/wanted-added"
    check_added "$work/wanted-added"
    ;;
pages)
    dir='C:\Program Files\Veltora'
    wine "$setup" &
    # A page that does not come leaves the setup waiting: it is ended with the prefix.
    wait_for_page "RichEdit20W|$(head -n 1 "$staged/LICENSES.txt" | tr -d '\r')" &&
        wine "$probe" click "$title" "I &Agree" &&
        wait_for_page "Static|Choose Components" &&
        wine "$probe" click "$title" "&Next >" &&
        wait_for_page "Edit|$dir" &&
        wine "$probe" click "$title" "&Install" &&
        wait_for_page "Button|Run Veltora|checked" &&
        run_viewer finish_and_wait_for_viewer ||
        wineserver -k
    wineserver -w
    check_install "$dir" "$version"
    uninstall "$dir"
    check_uninstalled
    ;;
*)
    echo "usage: package_test.sh setup|upgrade|folder|zip|pages BUILD_DIR VERSION PROBE" >&2
    exit 2
    ;;
esac

summary
