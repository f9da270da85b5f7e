#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Veltora need, by the names
# that Debian 12 (bookworm) and Debian 13 (trixie) both give them; what each links at run time
# (libsfml-*2.5 or 2.6, libstb0 or libstb0t64) comes with them.
# Packages that are already installed are skipped; nothing is fetched from anywhere else.
set -euo pipefail

release=$(. /etc/os-release && echo "${ID:-} ${VERSION_ID:-}")
case $release in
"debian 12" | "debian 13") ;;
*) echo "setup.sh: the package names are Debian 12's and 13's; this system is '$release'" >&2 ;;
esac

packages=(
    # build
    cmake g++ pkg-config libsfml-dev libglew-dev libassimp-dev libglm-dev libimgui-dev
    libgtest-dev libx11-dev libxft-dev libxrandr-dev
    # map data, star catalogues and the font the asset tool turns into the runtime pictures
    marble-qt-data openuniverse-common xplanet xplanet-images fonts-dejavu-core libfreetype-dev
    # the Milky Way photograph (a large package, read at build time only: the viewer carries the
    # sky faces made from it)
    stellarium-data
    libjpeg62-turbo-dev
    # the detailed planet maps: NASA Visible Earth tiles (day colours, city lights, clouds) and
    # Natural Earth's coastlines, read at build time only
    flightgear-data-models libmagics++-data
    # the ships' August winds, which roughen the sea in the planet's water map, read at build time only
    ferret-datasets
    # software OpenGL and the X server the tests and the benchmark run on
    libgl1-mesa-dri mesa-utils xvfb xauth x11-utils xdotool imagemagick
    glslang-tools # the Khronos reference compiler, which checks the shaders
    # the window managers the viewer is tried under, on a screen split into two monitors: openbox,
    # xfwm4 (its settings need a session bus) and mutter as a headless Wayland compositor with its
    # Xwayland; the screen's split, and the window manager's close and activation
    openbox xfwm4 mutter xwayland dbus-daemon x11-xserver-utils wmctrl
    # memory checks
    valgrind
    # the Debian package, its desktop entry and the documentation's diagrams; git gives the
    # packages' time stamps the commit's time
    dpkg-dev file desktop-file-utils graphviz git
    # the Debian package's checks: lintian, the AppStream validator, hardening-check (devscripts)
    lintian appstream devscripts
    # the Windows setup program and the portable zip, and the test's reading of the zip
    nsis zip unzip
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
