#!/usr/bin/env bash
# The Windows program as a file: a 64-bit GUI executable that needs only the DLLs that come with
# Windows, so that it runs from any folder it is copied to, with nothing installed beside it; with
# ASLR (high-entropy too), NX and stack protection, marked terminal-server aware, and carrying its
# manifest.
#   tests/windows/imports_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/checks.sh"

program=$1
# The machine and the subsystem as Windows reads them, from the file's own headers: an unsigned
# little-endian number of SIZE bytes at OFFSET.
number() { # OFFSET SIZE
    od -An -tu"$2" --endian=little -j"$1" -N"$2" "$program" | tr -d ' '
}
pe=$(number 60 4)
optional=$((pe + 24))
check "PE signature" "17744" "$(number "$pe" 4)"
check "machine (x86-64 is 0x8664)" "34404" "$(number $((pe + 4)) 2)"
check "optional header (PE32+ is 0x20b)" "523" "$(number "$optional" 2)"
check "subsystem (Windows GUI is 2)" "2" "$(number $((optional + 68)) 2)"

# Windows' own DLLs, which every installation has; the C runtime msvcrt among them.
system_dlls="ADVAPI32.dll GDI32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll SHELL32.dll USER32.dll WINMM.dll"
others=
for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    grep -qiw -- "$dll" <<<"$system_dlls" || others+="$dll "
done
check "DLLs that do not come with Windows" "" "$others"

# The DLL characteristics' flags: high-entropy ASLR 0x20, ASLR 0x40, NX 0x100, terminal-server
# aware 0x8000.
characteristics=$(number $((optional + 70)) 2)
for flag in HIGH_ENTROPY_VA=32 DYNAMIC_BASE=64 NX_COMPAT=256 TERMINAL_SERVER_AWARE=32768; do
    check "${flag%=*}" "${flag#*=}" "$((characteristics & ${flag#*=}))"
done
check "the stack protector's check in the program" 1 \
    "$(x86_64-w64-mingw32-nm "$program" | grep -c ' T __stack_chk_fail$')"

# The manifest, resource 1 of type 24, as its lines.
manifest=$(x86_64-w64-mingw32-windres -i "$program" -O rc | awk '/^1 24 /,/^END/' |
    sed -n 's/^  "\(.*\)\\n"$/\1/p' | sed 's/""/"/g')
check "common controls 6 in the manifest" 1 \
    "$(grep -c 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest")"
check "supported systems in the manifest" 4 "$(grep -c '<supportedOS Id=' <<<"$manifest")"
check "DPI awareness in the manifest" "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>" \
    "$(grep -o '<dpiAware.*</dpiAware>' <<<"$manifest")"
summary
