#!/usr/bin/env bash
# The Windows program itself under Wine, driven and watched from the outside as a user would see
# it: every kind of start-up failure gives the system's message box with exactly its text, the
# error icon and no window of the program left behind, then status 1; a normal start renders the
# start view as the native program does, reacts to keys, drag and wheel as it does, and ends with
# status 0 on Escape; command-line arguments change nothing. A display without OpenGL and a driver
# older than OpenGL 3.3 get the window's own messages.
# Run inside scripts/with_xvfb.sh scripts/with_wine.sh, on a 1920 x 1080 screen.
#   tests/windows/e2e_test.sh WINDOWS_BUILD HELPERS_DIR NATIVE_PROGRAM
# WINDOWS_BUILD holds bin/Veltora.exe and Veltora/; HELPERS_DIR box_probe.exe and file_lock.exe;
# NATIVE_PROGRAM is the Linux build's program, whose own runtime layout lies beside its folder.
set -uo pipefail

windows_build=$1
helpers=$2
native=$3
native_build=$(dirname "$(dirname "$native")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/checks.sh"

# Each start of a program has a limit of its own, so that one that never ends fails its case and
# the next case runs: a program still running after it is ended, and its status is then timeout's
# 124. A start that fails within its box, and a normal run through the input sequence.
box_limit=120
run_limit=360

# A private runtime layout below DIR: links to the build's resources, so that a case can replace
# or remove one without touching the build. The program is copied, as an installation has it.
layout() { # BUILD PROGRAM DIR
    mkdir -p "$3/bin"
    cp -rs "$(realpath "$1/Veltora")" "$3/Veltora"
    cp "$2" "$3/bin/"
}

# The text of a case's box as the native program reports it on standard error: the reference for
# messages that carry the driver's own log. Its box is closed with Return once it shows.
native_text() { # DIR
    (cd "$1/bin" && exec timeout -k 10 "$box_limit" ./veltora 2>"$1/native.err") &
    local pid=$!
    local box
    box=$(timeout 60 xdotool search --sync --name '^Error occured$' | head -n 1)
    xdotool windowfocus "$box" key Return
    wait "$pid"
    # The line ends the text; a line feed that ends the text itself stays.
    sed -e '1s/^Error occured: //' "$1/native.err" | head -c -1 >"$1/native.txt"
}

# Runs the Windows program in DIR to its failure box with the given arguments; the probe reads
# and presses the box. Leaves the probe's report in DIR/probe.out, standard error in DIR/windows.err
# and the exit status in $status.
run_to_box() { # DIR ARGUMENT...
    local dir=$1
    shift
    (cd "$dir/bin" && exec timeout -k 10 "$box_limit" wine Veltora.exe "$@" 2>"$dir/windows.err") &
    local pid=$!
    wine "$helpers/box_probe.exe" "Error occured" 60000 >"$dir/probe.out" 2>/dev/null
    wait "$pid"
    status=$?
    if [ "$status" = 124 ]; then
        echo "the program still ran after $box_limit s and was ended"
    fi
}

# The probe's value for a key.
reported() { # DIR KEY
    sed -n "s/^$2=//p" "$1/probe.out"
}

# The probe escapes line feeds and backslashes so that the text stays on one line.
escaped() {
    sed -e 's/\\/\\\\/g' | awk 'NR > 1 { printf "\\n" } { printf "%s", $0 }'
}

# A JPEG that decodes but is smaller than the other sky faces.
convert -size 64x64 xc:navy "$work/small.jpg"

spoil() { # DIR HOW FILE
    local file=$1/Veltora/$3
    case $2 in
    remove) rm "$file" ;;
    empty) rm "$file" && : >"$file" ;;
    directory) rm "$file" && mkdir "$file" ;;
    garbage) rm "$file" && printf '\x7fELF\x02\x01\0\0garbage' >"$file" ;;
    text) rm "$file" && printf 'hello there\nthis is\nnot a model at all\n' >"$file" ;;
    cut) head -c 4000 "$(realpath "$file")" >"$file.cut" && rm "$file" && mv "$file.cut" "$file" ;;
    small) rm "$file" && cp "$work/small.jpg" "$file" ;;
    locked) ;;
    esac
}

# name | how the resource is spoilt | resource below Veltora/ | expected text, or "native" for
# the native program's text of the same case
cases=(
    "missing vertex shader|remove|vertex.txt|Can not open file: ../Veltora/vertex.txt"
    "missing sky fragment shader|remove|skyfragment.txt|Can not open file: ../Veltora/skyfragment.txt"
    "directory for a shader|directory|fragment.txt|Can not open file: ../Veltora/fragment.txt"
    "shader held by another program|locked|shapevertex.txt|Can not open file: ../Veltora/shapevertex.txt"
    "empty vertex shader|empty|vertex.txt|native"
    "damaged fragment shader|garbage|blurhfragment.txt|native"
    "missing day map|remove|models/day.jpg|Could not load texture file ../Veltora/models/day.jpg"
    "empty night map|empty|models/night.jpg|Could not load texture file ../Veltora/models/night.jpg"
    "cut cloud map|cut|models/clouds.jpg|Could not load texture file ../Veltora/models/clouds.jpg"
    "picture held by another program|locked|models/water.jpg|Could not load texture file ../Veltora/models/water.jpg"
    "sky face of another size|small|models/Skybox_top3.jpg|Could not load texture file ../Veltora/models/Skybox_top3.jpg"
    "missing help picture|remove|models/help.png|Could not load texture file ../Veltora/models/help.png"
    "missing sphere|remove|models/sphere.obj|native"
    "damaged sphere|text|models/sphere.obj|native"
)
number=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name how file expected <<<"$entry"
    number=$((number + 1))
    dir=$work/case$number
    layout "$windows_build" "$windows_build/bin/Veltora.exe" "$dir"
    spoil "$dir" "$how" "$file"
    if [ "$expected" = native ]; then
        layout "$native_build" "$native" "$dir/native"
        spoil "$dir/native" "$how" "$file"
        native_text "$dir/native"
        expected=$(cat "$dir/native/native.txt"; printf .)
        expected=${expected%.}
    fi
    lock=
    if [ "$how" = locked ]; then
        mkfifo "$dir/hold"
        (exec wine "$helpers/file_lock.exe" "$(winepath -w "$dir/Veltora/$file")" <"$dir/hold" >"$dir/lock.out" 2>&1) &
        lock=$!
        exec 8>"$dir/hold"
        for _ in $(seq 300); do
            grep -q locked "$dir/lock.out" 2>/dev/null && break
            sleep 0.1
        done
    fi
    # Arguments are ignored, so one case gets some.
    arguments=()
    [ "$number" = 1 ] && arguments=(--help /S "../Veltora/other.txt")
    run_to_box "$dir" "${arguments[@]}"
    if [ -n "$lock" ]; then
        exec 8>&-
        wait "$lock"
    fi
    check "$name: the box" "shown|Error occured|$(escaped <<<"$expected")|error|OK|0|OK|1" \
        "$(reported "$dir" box)|$(reported "$dir" caption)|$(reported "$dir" text)|$(reported "$dir" icon)|$(reported "$dir" buttons)|$(reported "$dir" other_windows)|$(reported "$dir" pressed)|$status"
    # The C runtime writes standard error in text mode: each line feed arrives as CR LF.
    check "$name: standard error" "Error occured: $expected"$'\n.' "$(tr -d '\r' <"$dir/windows.err"; printf .)"
done

# A display without OpenGL, an X server without GLX: the system offers no pixel format with the
# depth and stencil bits, so the window cannot be made. The box shows on that display too.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -extension GLX -noreset -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
bare=$!
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
layout "$windows_build" "$windows_build/bin/Veltora.exe" "$work/bare"
DISPLAY=":$(tr -d '[:space:]' <"$work/display")" run_to_box "$work/bare"
kill "$bare"
check "display without OpenGL: the box" "shown|Could not initialize window!|error|0|1" \
    "$(reported "$work/bare" box)|$(reported "$work/bare" text)|$(reported "$work/bare" icon)|$(reported "$work/bare" other_windows)|$status"

# A driver that offers less than OpenGL 3.3.
layout "$windows_build" "$windows_build/bin/Veltora.exe" "$work/old"
MESA_GL_VERSION_OVERRIDE=2.1 run_to_box "$work/old"
check "driver older than OpenGL 3.3: the box" \
    "shown|OpenGL 3.3 is required, the driver offers only 2.1|error|0|1" \
    "$(reported "$work/old" box)|$(reported "$work/old" text)|$(reported "$work/old" icon)|$(reported "$work/old" other_windows)|$status"

# --- A normal start, and the same input to both programs ---------------------------------------

screenshot() { # FILE
    import -window root "$1"
}

# Mean of the absolute difference of two pictures, in levels of 255, over the pixels where the
# mask (when given) is white.
difference() { # A B [MASK]
    local mask=${3:-xc:white}
    local sum area
    sum=$(convert "$1" "$2" -compose difference -composite -colorspace gray \
        \( "$mask" -colorspace gray -resize "$(identify -format '%wx%h!' "$1")" \) -compose multiply -composite \
        -format '%[fx:mean]' info:)
    area=$(convert "$mask" -colorspace gray -format '%[fx:mean]' info:)
    awk -v sum="$sum" -v area="$area" 'BEGIN { printf "%.2f", sum / area * 255 }'
}

# Starts a program, waits for its first scene frame (the planet drawn where the screen was black),
# then takes the pictures of one input sequence into PREFIX-*.png and ends it with Escape.
drive() { # PREFIX COMMAND...
    local prefix=$1
    shift
    timeout -k 10 "$run_limit" "$@" &
    local pid=$!
    local centre
    for _ in $(seq 240); do
        centre=$(import -window root -crop 64x64+928+508 +repage -format '%[fx:mean]' info: 2>/dev/null)
        awk -v v="${centre:-0}" 'BEGIN { exit !(v > 0.05) }' && break
        sleep 0.5
    done
    # A few frames more, so that the picture is a settled one.
    sleep 2
    screenshot "$prefix-start.png"
    xdotool key e
    sleep 1.5
    screenshot "$prefix-earth-hidden.png"
    # One move in the drag: the orbit of a path depends on its steps, and Wine may join steps.
    xdotool mousemove 960 540 mousedown 1 mousemove 1060 590 mouseup 1
    xdotool click 5 click 5 click 5
    sleep 1.5
    screenshot "$prefix-orbited.png"
    xdotool key h
    sleep 1.5
    screenshot "$prefix-help-hidden.png"
    xdotool key Escape
    wait "$pid"
}

layout "$windows_build" "$windows_build/bin/Veltora.exe" "$work/windows"
layout "$native_build" "$native" "$work/native"
(cd "$work/native/bin" && drive "$work/native" ./veltora)
native_status=$?
(cd "$work/windows/bin" && drive "$work/windows" wine Veltora.exe)
windows_status=$?
check "Escape ends both programs with status 0" "0 0" "$native_status $windows_status"
wine "$helpers/box_probe.exe" --expect-none "Error occured" 1000 >/dev/null 2>&1
check "no box after a normal run" 0 $?

# With the Earth hidden nothing on the screen depends on time: the pictures are the same.
for picture in earth-hidden orbited help-hidden; do
    within "$picture: the Windows picture against the native one" \
        "$(difference "$work/windows-$picture.png" "$work/native-$picture.png")" 0.5
done
# The input did change the picture: the drag and the wheel moved the sky, H took the help away.
for pair in "earth-hidden orbited" "orbited help-hidden"; do
    set -- $pair
    within "$1 to $2: the picture changed" 2 "$(difference "$work/native-$1.png" "$work/native-$2.png")"
done
# The planet turns between the two start pictures, taken at different times after start, so only
# what lies outside its disc is compared closely: the disc is where hiding the Earth changed the
# native picture. Inside it, the mean colour of the turning globe stays close.
convert "$work/native-start.png" "$work/native-earth-hidden.png" -compose difference -composite \
    -colorspace gray -threshold 2% -morphology Dilate Disk:6 "$work/disc.png"
convert "$work/disc.png" -negate "$work/outside.png"
within "start view outside the planet: Windows against native" \
    "$(difference "$work/windows-start.png" "$work/native-start.png" "$work/outside.png")" 1.0
mean_in_disc() { # PICTURE
    convert "$1" "$work/disc.png" -compose multiply -composite -format '%[fx:mean]' info:
}
disc=$(convert "$work/disc.png" -format '%[fx:mean]' info:)
within "start view inside the planet: mean level, Windows against native" \
    "$(awk -v a="$(mean_in_disc "$work/windows-start.png")" -v b="$(mean_in_disc "$work/native-start.png")" \
        -v d="$disc" 'BEGIN { x = (a - b) / d * 255; printf "%.2f", x < 0 ? -x : x }')" 12
within "start view: the planet covers part of the screen" 0.03 "$disc"

summary
