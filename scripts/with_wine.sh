#!/usr/bin/env bash
# Runs a command with a fresh 64-bit Wine prefix that lives exactly as long as the command, and one
# wineserver kept running for all of it, so that each Windows program inside starts quickly and
# all of them see the same windows. Wine's windows need a display: run this inside with_xvfb.sh.
set -euo pipefail

prefix=$(mktemp -d)
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all
# Wine gives Windows file names their Unix form in the locale's character set: without a UTF-8
# locale a name such as "Veltora Globe ä" lands elsewhere. C.UTF-8 is on every Debian system.
export LC_ALL=C.UTF-8
# No Mono or Gecko installer asking in a dialog, and no menu entries or file types written into
# the user's desktop settings.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$prefix"' EXIT

# The prefix is filled under a server of its own that ends with it; the command's server is
# started afterwards. Set up under an already persistent server, the prefix's system services come
# up twice and every later start of Wine's desktop waits ten seconds for them.
# Its own words are kept for a failure: a missing command, a display it cannot open, a damaged
# installation.
if ! boot=$(wineboot -i 2>&1); then
    printf 'Wine could not set up its prefix:\n%s\n' "$boot" >&2
    exit 1
fi
wineserver -w
# -p: the server stays up between programs instead of ending with the last one; it puts itself in
# the background once it listens.
wineserver -p
# No window manager runs on a test display, and Wine would wait two seconds for one each time a
# window is hidden (a closing window, a box after OK): its windows are left unmanaged. Being the
# first program under the new server, this also brings up the system services before the command.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null

"$@"
