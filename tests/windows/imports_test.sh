#!/usr/bin/env bash
# The Windows program as a file: a 64-bit GUI executable that needs only the DLLs that come with
# Windows, so that it runs from any folder it is copied to, with nothing installed beside it; with
# ASLR (high-entropy too), NX and stack protection, marked terminal-server aware, and carrying its
# manifest.
#   tests/windows/imports_test.sh PROGRAM
set -uo pipefail
. "$(dirname "$0")/checks.sh"

program=$1
headers=$(x86_64-w64-mingw32-objdump -p "$program")
check "machine" "pei-x86-64" "$(x86_64-w64-mingw32-objdump -f "$program" | sed -n 's/.*file format //p')"
check "subsystem" "(Windows GUI)" "$(sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p' <<<"$headers")"

# Windows' own DLLs, which every installation has; the C runtime msvcrt among them.
system_dlls="ADVAPI32.dll GDI32.dll KERNEL32.dll msvcrt.dll OPENGL32.dll SHELL32.dll USER32.dll WINMM.dll"
others=
for dll in $(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers"); do
    grep -qiw -- "$dll" <<<"$system_dlls" || others+="$dll "
done
check "DLLs that do not come with Windows" "" "$others"

check "DLL characteristics" "DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT TERMINAL_SERVICE_AWARE" \
    "$(sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p' <<<"$headers" | grep -o '[A-Z_]\{4,\}$' | sort | xargs)"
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
