#!/usr/bin/env bash
# Builds the static 64-bit Windows libraries that Veltora links against (SFML with FreeType, GLEW,
# Assimp with minizip, Dear ImGui with stb, GoogleTest, GLM) with Debian's MinGW-w64, from the
# release's own source packages and their Debian patches, into a prefix in a cache outside the
# checkout, and prints the prefix's path as its last line (progress goes to standard error). The
# prefix is keyed by the source packages' versions, the toolchain's and this recipe: a run that
# finds its prefix builds and fetches nothing. VELTORA_WINDOWS_DEPS sets the cache folder,
# VELTORA_JOBS the number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
recipe="$PWD/scripts/windows_deps.sh"
toolchain_file="$PWD/cmake/mingw-w64-x86_64.cmake"
jobs=${VELTORA_JOBS:-$(nproc)}
cache=${VELTORA_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/veltora/windows-deps}
triplet=x86_64-w64-mingw32
sysroot=/usr/$triplet

log() {
    echo "windows_deps: $*" >&2
}

# --- Debian packages the build uses ------------------------------------------------------------
# Those whose versions shape the libraries are part of the prefix's key.
keyed_packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev libz-mingw-w64-dev libstb-dev libutfcpp-dev cmake
)
# wine64 holds only Wine's 64-bit loader and server; the commands the scripts and the tests call
# (wine, wineboot, wineserver, winepath) come with the package wine, which is not a dependency.
other_packages=(make pkg-config dpkg-dev patch xz-utils wine64 wine)
missing=()
for package in "${keyed_packages[@]}" "${other_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    log "installing ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q >&2
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends \
        "${missing[@]}" >&2
fi

mkdir -p "$cache"
# One run at a time: they share the apt state and the downloads.
exec 9>"$cache/lock"
flock 9
# Work folders of runs that were interrupted or failed.
rm -rf "$cache"/unfinished-*

# --- A private apt state for Debian's source packages ------------------------------------------
# Its deb-src entries are the machine's own deb entries (same URI, suite and components), so the
# system's apt set-up is left as it is.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/state"
touch "$apt_dir/status"
apt_options=(
    -o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o Dir::Etc::sourceparts=-
    -o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::State::status=$apt_dir/status" -o "Dir::Cache=$apt_dir/cache"
    -o Acquire::Languages=none -o "APT::Sandbox::User=$(id -un)"
)

derive_sources() {
    local list parts file
    eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
    # One-line entries: "deb [options] URI suite [component...]".
    for file in "$list" "$parts"*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$file"
    done
    # deb822 entries; a Signed-By that names a key file is kept, an inline key is left to the
    # trusted keys.
    for file in "$parts"*.sources; do
        [ -f "$file" ] || continue
        awk '
            function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
            function flush(   i, j, n, m, uris, suites, options) {
                if (field["types"] ~ /(^|[ \t])deb([ \t]|$)/ && tolower(field["enabled"]) != "no") {
                    options = ""
                    if (field["signed-by"] ~ /^\/[^ \t]*$/)
                        options = "[signed-by=" field["signed-by"] "] "
                    n = split(field["uris"], uris, /[ \t]+/)
                    m = split(field["suites"], suites, /[ \t]+/)
                    for (i = 1; i <= n; i++)
                        for (j = 1; j <= m; j++)
                            print "deb-src " options uris[i] " " suites[j] " " field["components"]
                }
                split("", field)
                key = ""
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { if (key != "") field[key] = field[key] " " trim($0); next }
            {
                colon = index($0, ":")
                key = tolower(substr($0, 1, colon - 1))
                field[key] = trim(substr($0, colon + 1))
            }
            END { flush() }
        ' "$file"
    done
}

refresh_lists() {
    log "reading Debian's source package lists"
    # Entries whose archive serves no source packages fail here; the packages still resolve from
    # the others.
    apt-get "${apt_options[@]}" -q update >&2 ||
        log "some entries have no source packages; carrying on with the others"
    cp "$apt_dir/sources.list" "$apt_dir/sources.list.read"
    # What could not be fetched before may be fetched from the new lists.
    : >"$apt_dir/unfetchable"
    refreshed=true
}

refreshed=false
touch "$apt_dir/unfetchable"
derive_sources | awk '!seen[$0]++' >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
    echo "windows_deps: found no deb entries in the machine's apt sources" >&2
    exit 1
fi
if ! cmp -s "$apt_dir/sources.list" "$apt_dir/sources.list.read"; then
    refresh_lists
fi

# --- The key: what goes into the prefix ---------------------------------------------------------
# The last three stand in for copies that newer releases took out of their repacked sources
# (Assimp 5.4's pugixml and RapidJSON, SFML 2.6's Vulkan headers, which come with Debian's
# vulkan-loader): fetched on every release, so that the key is known before anything is unpacked,
# and built only where a source lacks its copy.
sources=(libsfml freetype glew assimp imgui googletest glm zlib pugixml rapidjson vulkan-loader)

# Sorts Debian versions, one a line, newest first.
newest_first() {
    local ordered=() i j swap
    mapfile -t ordered
    for ((i = 0; i < ${#ordered[@]}; i++)); do
        for ((j = i + 1; j < ${#ordered[@]}; j++)); do
            if dpkg --compare-versions "${ordered[j]}" gt "${ordered[i]}"; then
                swap=${ordered[i]}
                ordered[i]=${ordered[j]}
                ordered[j]=$swap
            fi
        done
    done
    if [ ${#ordered[@]} -gt 0 ]; then
        printf '%s\n' "${ordered[@]}"
    fi
}

# Prints "name=version" for the newest version of a source package that the lists offer, leaving
# out versions that could not be fetched (an archive may list source packages that it does not
# serve).
choose() {
    local name=$1 version
    while read -r version; do
        if ! grep -qxF "$name=$version" "$apt_dir/unfetchable"; then
            echo "$name=$version"
            return
        fi
    done < <(apt-cache "${apt_options[@]}" showsrc --only-source "$name" 2>/dev/null |
        sed -n 's/^Version: //p' | sort -u | newest_first)
}

manifest() {
    local package
    echo "recipe=$(sha256sum <"$recipe" | cut -d' ' -f1)"
    echo "toolchain-file=$(sha256sum <"$toolchain_file" | cut -d' ' -f1)"
    echo "compiler=$("$triplet-g++-posix" --version | head -n1)"
    for package in "${keyed_packages[@]}"; do
        echo "$package=$(dpkg-query -W -f='${Version}' "$package")"
    done
    echo "$versions"
}

# Sets versions, key and prefix from the lists as they are; true if that prefix is built.
look_up() {
    local name
    versions=$(for name in "${sources[@]}"; do choose "$name"; done)
    key=$(manifest | sha256sum | cut -c1-16)
    prefix="$cache/prefix-$key"
    [ "$(grep -c = <<<"$versions")" -eq ${#sources[@]} ] && [ -d "$prefix" ]
}

found() {
    log "up to date"
    echo "$prefix"
    exit 0
}

if look_up; then
    found
fi
# Nothing built for these versions: read the lists afresh before fetching (unless this run just
# did), so that the build takes the archive's current versions.
if [ "$refreshed" = false ]; then
    refresh_lists
    if look_up; then
        found
    fi
fi

# --- Fetch and unpack ----------------------------------------------------------------------------
# The downloads stay in the cache across versions of the recipe; the build happens in a work
# folder that becomes the prefix by one rename at the end, so an interrupted run leaves nothing
# that looks complete.
downloads="$cache/sources"
mkdir -p "$downloads"
for name in "${sources[@]}"; do
    while true; do
        chosen=$(choose "$name")
        if [ -z "$chosen" ]; then
            echo "windows_deps: apt offers no source package $name that can be fetched" >&2
            exit 1
        fi
        log "fetching ${chosen/=/ }"
        if (cd "$downloads" &&
            apt-get "${apt_options[@]}" -q source --download-only --only-source "$chosen" \
                >"$apt_dir/fetch.log" 2>&1); then
            break
        fi
        grep '^E:' "$apt_dir/fetch.log" >&2 || true
        log "${chosen/=/ } cannot be fetched; trying the next older version"
        echo "$chosen" >>"$apt_dir/unfetchable"
    done
done
if look_up; then
    found
fi

work=$(mktemp -d "$cache/unfinished-$key.XXXXXX")
stage="$work/prefix"
mkdir -p "$stage/lib/pkgconfig" "$stage/include" "$work/src" "$work/build" "$work/log"
log "building in $work with $jobs jobs"

# Runs a step with its output in a log file, which is shown if the step fails.
step() {
    local name=$1 status=0 started=$SECONDS
    shift
    # In the background, so that set -e holds inside the step (a condition would switch it off).
    "$@" >"$work/log/$name.log" 2>&1 &
    wait $! || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$work/log/$name.log" >&2
        echo "windows_deps: $name failed; its log: $work/log/$name.log" >&2
        exit 1
    fi
    log "$name ($((SECONDS - started)) s)"
}

# Unpacks a source package with Debian's patches applied (extra arguments go to dpkg-source).
unpack() {
    local name=$1 version
    shift
    version=$(sed -n "s/^$name=//p" <<<"$versions")
    dpkg-source "$@" -x "$downloads/${name}_${version#*:}.dsc" "$work/src/$name"
}

cmake_install() {
    local name=$1 source=$2
    shift 2
    cmake -S "$source" -B "$work/build/$name" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DVELTORA_DEPS_PREFIX="$stage" \
        -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_INSTALL_LIBDIR=lib \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$map_paths" -DCMAKE_CXX_FLAGS="$map_paths" "$@"
    cmake --build "$work/build/$name" -j"$jobs"
    cmake --install "$work/build/$name"
}

cc="$triplet-gcc-posix"
cxx="$triplet-g++-posix"
ar="$triplet-ar"
# Source paths that stay in the libraries (the file names of assertions) name the work folder,
# which is a new one each time: they are written relative to it, so that the same sources give
# the same libraries.
map_paths="-ffile-prefix-map=$work=."

for name in "${sources[@]}"; do
    if [ "$name" = libsfml ]; then
        # Its patches are applied in build_sfml, less some.
        step "unpack-$name" unpack "$name" --skip-patches
    else
        step "unpack-$name" unpack "$name"
    fi
done

# The licences of everything that is compiled into the Windows program, for its package to carry:
# Debian's copyright file of each source package, and of the header-only libraries and MinGW's
# runtime (winpthreads) that come from Debian's MinGW and library packages.
mkdir -p "$stage/share/licenses"
for name in libsfml freetype glew assimp imgui glm zlib; do
    cp "$work/src/$name/debian/copyright" "$stage/share/licenses/$name"
done
cp /usr/share/doc/libstb-dev/copyright "$stage/share/licenses/stb"
cp /usr/share/doc/libutfcpp-dev/copyright "$stage/share/licenses/utfcpp"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/share/licenses/mingw-w64"
# and of the stand-ins that a release's sources need.
licence() { # NAME
    cp "$work/src/$1/debian/copyright" "$stage/share/licenses/$1"
}

# Header-only libraries of Debian's that some of the sources expect from the system, in an
# include folder of their own so that MinGW does not see the host's headers.
mkdir -p "$work/include/stb" "$stage/include/stb"
cp -r /usr/include/utf8cpp/. "$work/include/"
cp /usr/include/stb/stb_image.h "$work/include/stb/"
# RapidJSON, for an Assimp whose patches take it from the system; they look for its package
# configuration only to make sure that it is there.
if [ ! -d "$work/src/assimp/contrib/rapidjson" ]; then
    cp -r "$work/src/rapidjson/include/rapidjson" "$work/include/"
    echo "set(RAPIDJSON_INCLUDE_DIRS \"$work/include\")" >"$work/include/RapidJSONConfig.cmake"
    licence rapidjson
fi

# FreeType for SFML's text: no HarfBuzz, PNG, bzip2 or Brotli, and its own copy of zlib's inflate,
# since SFML's package configuration links FreeType alone.
build_freetype() {
    cmake_install freetype "$work/src/freetype" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# SFML: system, window and graphics, with Debian's patches but those that unbundle a library: they
# link SFML to the system's shared library, which a static SFML's package configuration cannot
# name. Such a library's headers go back where SFML's own build reads them (stb_image and, from
# SFML 2.6 on, Vulkan's), from Debian's packages of the release. Its bundled prebuilt libraries are
# not in Debian's source, so it uses the prefix's (which also keeps it from installing the missing
# extlibs folders). Its package configuration names Windows' OpenGL library as on a case-blind file
# system, and it installs the headers of the modules that were left out, too.
build_sfml() {
    local source="$work/src/libsfml" patch
    local dependencies="$source/cmake/SFMLConfigDependencies.cmake.in"
    while read -r patch; do
        case $patch in
        "" | "#"* | *unbundle*) ;;
        *) patch -d "$source" -p1 <"$source/debian/patches/$patch" ;;
        esac
    done <"$source/debian/patches/series"
    if [ ! -d "$source/extlibs/headers/stb_image" ]; then
        mkdir "$source/extlibs/headers/stb_image"
        cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$source/extlibs/headers/stb_image/"
    fi
    if grep -q 'extlibs/headers/vulkan' "$source/src/SFML/Window/CMakeLists.txt" &&
        [ ! -d "$source/extlibs/headers/vulkan" ]; then
        mkdir "$source/extlibs/headers/vulkan"
        cp -r "$work/src/vulkan-loader/vulkan-headers/include/vulkan/." \
            "$work/src/vulkan-loader/vulkan-headers/include/vk_video" "$source/extlibs/headers/vulkan/"
        licence vulkan-loader
    fi
    sed -i 's/INTERFACE_LINK_LIBRARIES "OpenGL32"/INTERFACE_LINK_LIBRARIES "opengl32"/' \
        "$dependencies"
    grep -q '"opengl32"' "$dependencies"
    cmake_install sfml "$work/src/libsfml" \
        -DSFML_USE_SYSTEM_DEPS=ON -DSFML_BUILD_AUDIO=OFF -DSFML_BUILD_NETWORK=OFF \
        -DSFML_BUILD_EXAMPLES=OFF -DSFML_BUILD_DOC=OFF -DSFML_INSTALL_PKGCONFIG_FILES=OFF
    rm -r "$stage/include/SFML/Audio" "$stage/include/SFML/Audio.hpp" \
        "$stage/include/SFML/Network" "$stage/include/SFML/Network.hpp"
}

# GLEW: the static library only, named glew32s as on Windows; its package configuration gives
# GLEW::GLEW with GLEW_STATIC. Its glew.pc asks for a GLU that the prefix has not, so it goes.
build_glew() {
    local lists="$work/src/glew/build/cmake/CMakeLists.txt"
    sed -i '/^set_target_properties (glew_s /s/"${GLEW_LIB_NAME}"/"${GLEW_LIB_NAME}s"/' "$lists"
    grep -q 'OUTPUT_NAME "${GLEW_LIB_NAME}s"' "$lists"
    cmake_install glew "$work/src/glew/build/cmake" -DBUILD_UTILS=OFF
    rm "$stage/lib/pkgconfig/glew.pc"
}

# minizip from zlib's sources, for Assimp, against MinGW's zlib.
build_minizip() {
    local file
    mkdir -p "$work/build/minizip" "$stage/include/minizip"
    for file in unzip ioapi iowin32 zip; do
        "$cc" -O2 "$map_paths" -c "$work/src/zlib/contrib/minizip/$file.c" -o "$work/build/minizip/$file.o"
    done
    "$ar" rcs "$stage/lib/libminizip.a" "$work/build/minizip"/*.o
    (cd "$work/src/zlib/contrib/minizip" && cp crypt.h ioapi.h iowin32.h unzip.h zip.h \
        "$stage/include/minizip/")
    cat >"$stage/lib/pkgconfig/minizip.pc" <<EOF
prefix=$stage
libdir=\${prefix}/lib
includedir=\${prefix}/include/minizip

Name: minizip
Description: Minizip zip file manipulation library
Version: $(sed -n 's/^zlib=\([0-9]*:\)\{0,1\}\([0-9.]*[0-9]\).*/\2/p' <<<"$versions")
Libs: -L\${libdir} -lminizip
Libs.private: -lz
Cflags: -I\${includedir}
EOF
}

# Assimp: the OBJ importer the viewer reads its sphere with, and the PLY and glTF ones in which the
# mesh import's tests write shapes that OBJ cannot hold; no exporters or tools. With MinGW's
# static zlib and the minizip above, and Debian's patches, which take stb, utf8cpp and, from
# Assimp 5.4 on, pugixml and RapidJSON from the system (above). They also make it and its package
# configuration require draco, which none of these importers uses: the lines they add for it, up
# to the blank line after them, go. minizip goes into its package configuration by its full path,
# followed by the zlib it needs, so that programs that link Assimp link both.
build_assimp() {
    local lists="$work/src/assimp/code/CMakeLists.txt"
    local config="$work/src/assimp/cmake-modules/assimp-plain-config.cmake.in"
    sed -i '/^find_package(draco *CONFIG REQUIRED)$/,/^$/d' "$lists" "$config"
    if grep 'draco *CONFIG\|${DRACO_LIBRARIES}' "$lists" "$config"; then
        return 1
    fi
    sed -i 's/(assimp \(PRIVATE \)\{0,1\}${UNZIP_\(LINK_\)\{0,1\}LIBRARIES})/(assimp \1${UNZIP_LINK_LIBRARIES} ${ZLIB_LIBRARIES})/' \
        "$lists"
    grep -q 'UNZIP_LINK_LIBRARIES} ${ZLIB_LIBRARIES}' "$lists"
    # Where Debian's patches give Assimp's libraries the PRIVATE keyword, the MinGW runtime's line,
    # which they do not reach, needs one too: CMake takes no mix of the two forms.
    if grep -q '^ *TARGET_LINK_LIBRARIES(assimp PRIVATE ' "$lists"; then
        sed -i 's/TARGET_LINK_LIBRARIES ( assimp -static-libgcc /TARGET_LINK_LIBRARIES ( assimp PRIVATE -static-libgcc /' \
            "$lists"
        grep -q 'assimp PRIVATE -static-libgcc ' "$lists"
    fi
    cmake_install assimp "$work/src/assimp" \
        -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_OBJ_IMPORTER=ON \
        -DASSIMP_BUILD_PLY_IMPORTER=ON -DASSIMP_BUILD_GLTF_IMPORTER=ON \
        -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON \
        -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_SAMPLES=OFF \
        -DASSIMP_BUILD_DOCS=OFF -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
        -DASSIMP_INJECT_DEBUG_POSTFIX=OFF -DASSIMP_INSTALL_PDB=OFF \
        -DZLIB_INCLUDE_DIR="$sysroot/include" \
        -DZLIB_LIBRARY_REL="$sysroot/lib/libz.a" -DZLIB_LIBRARY_DBG="$sysroot/lib/libz.a" \
        -DRapidJSON_DIR="$work/include" -DCMAKE_CXX_FLAGS="$map_paths -isystem $work/include"
}

# pugixml, for an Assimp whose patches take it from the system.
build_pugixml() {
    cmake_install pugixml "$work/src/pugixml" -DPUGIXML_BUILD_TESTS=OFF
    licence pugixml
}

# stb's font and rectangle packers, which Debian's ImGui takes from libstb rather than its own
# copies: built from libstb-dev's headers, with an stb.pc as Debian has.
build_stb() {
    mkdir -p "$work/build/stb"
    cp /usr/include/stb/stb_rect_pack.h /usr/include/stb/stb_truetype.h "$stage/include/stb/"
    # The rectangle packer first: stb_truetype's packing functions then use it instead of a
    # stand-in of their own whose structures differ from the ones ImGui sees.
    printf '%s\n' '#define STB_RECT_PACK_IMPLEMENTATION' '#include <stb_rect_pack.h>' \
        '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb_truetype.h>' \
        >"$work/build/stb/stb.c"
    "$cc" -O2 "$map_paths" -I"$stage/include/stb" -c "$work/build/stb/stb.c" -o "$work/build/stb/stb.o"
    "$ar" rcs "$stage/lib/libstb.a" "$work/build/stb/stb.o"
    cat >"$stage/lib/pkgconfig/stb.pc" <<EOF
prefix=$stage
libdir=\${prefix}/lib
includedir=\${prefix}/include/stb

Name: stb
Description: single-file image and audio processing libraries for C/C++
Version: 0.0
Libs: -L\${libdir} -lstb
Cflags: -I\${includedir}
EOF
}

# Dear ImGui as Debian builds it (the Makefile of its patches): the same stb defines, the OpenGL 3
# back end with its own loader, headers in include/imgui and an imgui.pc like Debian's.
build_imgui() {
    local source="$work/src/imgui" file compilers=() compiler
    mkdir -p "$work/build/imgui"
    for file in imgui imgui_demo imgui_draw imgui_tables imgui_widgets misc/cpp/imgui_stdlib \
        backends/imgui_impl_opengl3; do
        "$cxx" -std=c++17 -O2 -Wall "$map_paths" -I"$source" -I"$stage/include" \
            -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION \
            '-DIMGUI_STB_RECT_PACK_FILENAME=<stb/stb_rect_pack.h>' \
            -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION \
            '-DIMGUI_STB_TRUETYPE_FILENAME=<stb/stb_truetype.h>' \
            -c "$source/$file.cpp" -o "$work/build/imgui/${file##*/}.o" &
        compilers+=($!)
    done
    for compiler in "${compilers[@]}"; do
        wait "$compiler"
    done
    "$ar" rcs "$stage/lib/libimgui.a" "$work/build/imgui"/*.o
    mkdir -p "$stage/include/imgui/backends"
    cp "$source"/*.h "$source/misc/cpp/imgui_stdlib.h" "$stage/include/imgui/"
    cp "$source"/backends/imgui_impl_opengl3.h "$source"/backends/imgui_impl_opengl3_loader.h \
        "$stage/include/imgui/backends/"
    sed -e "s|@prefix@|$stage|; s|@libdir@|lib|; s|@includedir@|include/imgui|" \
        -e "s|@version@|$(sed -n 's/^imgui=\([0-9.]*[0-9]\).*/\1/p' <<<"$versions")|" \
        "$source/imgui.pc.in" >"$stage/lib/pkgconfig/imgui.pc"
}

build_googletest() {
    cmake_install googletest "$work/src/googletest" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# GLM, headers and package configuration only, with Debian's re-encoding of a header that is
# not UTF-8.
build_glm() {
    local header="$stage/include/glm/gtx/matrix_factorisation.inl"
    cmake_install glm "$work/src/glm" -DGLM_TEST_ENABLE=OFF -DBUILD_TESTING=OFF
    if ! iconv -f UTF-8 -t UTF-8 "$header" >/dev/null; then
        iconv -f WINDOWS-1252 -t UTF-8 -o "$header.utf-8" "$header"
        mv "$header.utf-8" "$header"
    fi
}

# Runs build steps one after the other.
chain() {
    local name
    for name in "$@"; do
        step "$name" "build_$name"
    done
}

# Chains that do not depend on each other run side by side.
chains=()
chain freetype sfml &
chains+=($!)
assimp_chain=(minizip)
if [ ! -d "$work/src/assimp/contrib/pugixml" ]; then
    assimp_chain+=(pugixml)
fi
chain "${assimp_chain[@]}" assimp &
chains+=($!)
chain stb imgui &
chains+=($!)
for name in glew googletest glm; do
    chain "$name" &
    chains+=($!)
done
failed=0
for pid in "${chains[@]}"; do
    wait "$pid" || failed=1
done
if [ "$failed" -ne 0 ]; then
    exit 1
fi

# --- Into place ----------------------------------------------------------------------------------
mkdir -p "$stage/share/veltora"
manifest >"$stage/share/veltora/windows-deps.txt"
# Text files (.pc files, package configurations) name the work folder: point them at the prefix.
grep -rlIZ --fixed-strings "$stage" "$stage" | xargs -0r sed -i "s|$stage|$prefix|g"
if grep -rlI --fixed-strings "$work" "$stage" >&2; then
    echo "windows_deps: the files above still name the work folder" >&2
    exit 1
fi
mv -T "$stage" "$prefix"
rm -rf "$work"
log "built $prefix"
echo "$prefix"
