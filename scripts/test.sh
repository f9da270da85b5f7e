#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite under a private X
# server: once in the normal build (build), once with AddressSanitizer and UndefinedBehavior-
# Sanitizer (build-asan), and then the Windows program and its tests (build-windows) under Wine,
# in a Wine prefix made for the run. Ends with the first failing run's status.
# VELTORA_SUITES names the suites to run, of "linux sanitized windows" (all three by default); the
# log says which it leaves out.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${VELTORA_JOBS:-$(nproc)}
suites=${VELTORA_SUITES:-linux sanitized windows}
runs() {
    if [[ " $suites " == *" $1 "* ]]; then
        return 0
    fi
    echo "test.sh: the $1 suite is left out (VELTORA_SUITES=$suites)"
    return 1
}
# The suite relies on nothing from the environment it is started in: a desktop shell and a bare
# root with no locale set must run it alike. Messages and file names are read as UTF-8.
export LC_ALL=C.UTF-8

# Each step's time, for the log: "test.sh: NAME took N s".
step_start=$SECONDS
took() {
    echo "test.sh: $1 took $((SECONDS - step_start)) s"
    step_start=$SECONDS
}

bash scripts/setup.sh
# The versions of the packages that make or check the project's files, so that the log shows at
# once which of them Debian has moved since the last run: as installed, or for the Windows step's
# packages on a machine that lacks them, as apt will install them.
for package in imagemagick nsis g++-mingw-w64-x86-64-posix wine64 cmake libgl1-mesa-dri libsfml-dev \
    libassimp-dev libjpeg62-turbo-dev; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        version=$(dpkg-query -W -f='${Version}' "$package")
    else
        version="$(apt-cache show --no-all-versions "$package" 2>/dev/null | sed -n 's/^Version: //p') (to be installed)"
    fi
    echo "test.sh: $package $version"
done
took set-up
cmake -S . -B build
cmake --build build -j"$jobs"
if runs sanitized; then
    cmake -S . -B build-asan -DVELTORA_SANITIZE=ON
    cmake --build build-asan -j"$jobs"
fi
took "the Linux builds"

status=0
if runs linux; then
    VELTORA_JOBS=$jobs scripts/with_xvfb.sh bash -c '
        glxinfo -B | grep -E "OpenGL (renderer|version) string"
        ctest --test-dir build --output-on-failure -j"$VELTORA_JOBS"
    ' || status=$?
    took "the Linux suite"
fi

# The sanitizer run. The libraries' own leaks are left out (tests/lsan.supp says whose), and the
# OpenGL driver is loaded from the start so that it stays loaded until the leak check: unloaded,
# the blocks it still holds would look lost. The driver then precedes the sanitizer runtime in the
# list of loaded libraries, which is harmless as it replaces none of the runtime's functions.
# Every program a test starts inherits this. The soak and the package test would run the same
# unsanitized program and package again, so they run in the normal build only, and so do the
# picture tables of the damaged-resource test: decoding is the image library's, and under the
# sanitizers they would add some eight minutes to the run.
# The cases that run the program as the user nobody read the suppression file too, and a
# checkout in root's home directory (mode 700) is closed to them: they read a copy outside it.
driver=$(find /usr/lib/*/dri -name swrast_dri.so -print -quit)
suppressions=$(mktemp)
trap 'rm -f "$suppressions"' EXIT
cp tests/lsan.supp "$suppressions"
chmod 644 "$suppressions"
scripts/with_xvfb.sh env \
    ASAN_OPTIONS=verify_asan_link_order=0 \
    LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
    LD_PRELOAD="$driver" \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'soak|package' \
    -E 'ReliabilityE2e\.(PlanetPictures|SkyFaces|HelpPicture)' || sanitized=$?
took "the sanitized suite"

# The Windows build: its libraries come from the cache that scripts/windows_deps.sh keeps, built
# from Debian's sources the first time.
if runs windows; then
    bash scripts/windows.sh tests
    took "the Windows libraries and build"
    scripts/with_xvfb.sh scripts/with_wine.sh \
        ctest --test-dir build-windows --output-on-failure -j"$jobs" || windows=$?
    took "the Windows suite"
fi

for run in "${sanitized:-0}" "${windows:-0}"; do
    if [ "$status" = 0 ]; then
        status=$run
    fi
done
exit "$status"
