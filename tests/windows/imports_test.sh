#!/usr/bin/env bash
# The Windows program as a file: a 64-bit GUI executable that needs only the DLLs that come with
# Windows, so that it runs from any folder it is copied to, with nothing installed beside it.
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
summary
