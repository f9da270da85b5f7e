# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX-threads flavour,
# which std::thread needs).
#
# The libraries come from a prefix made by scripts/windows_deps.sh: pass it as VELTORA_DEPS_PREFIX
# (or as the first entry of CMAKE_PREFIX_PATH). Libraries, headers and packages are looked up in
# that prefix and in the MinGW sysroot only, programs on the host. pkg-config reads the prefix's
# .pc files and none of the host's. Programs are linked statically against the compiler's runtime
# (libgcc, libstdc++, winpthread), so they need only the DLLs that come with Windows, and test
# programs run under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELTORA_MINGW_TRIPLET x86_64-w64-mingw32)
set(VELTORA_MINGW_SYSROOT /usr/${VELTORA_MINGW_TRIPLET})

set(CMAKE_C_COMPILER ${VELTORA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELTORA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELTORA_MINGW_TRIPLET}-windres)

set(VELTORA_DEPS_PREFIX "" CACHE PATH "Prefix holding the Windows builds of the libraries")
if(NOT VELTORA_DEPS_PREFIX AND CMAKE_PREFIX_PATH)
    list(GET CMAKE_PREFIX_PATH 0 _veltora_first_prefix)
    set(VELTORA_DEPS_PREFIX "${_veltora_first_prefix}" CACHE PATH
        "Prefix holding the Windows builds of the libraries" FORCE)
    unset(_veltora_first_prefix)
endif()
# try_compile() projects read this file again and need the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTORA_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${VELTORA_MINGW_SYSROOT})
if(VELTORA_DEPS_PREFIX)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${VELTORA_DEPS_PREFIX}")
    list(PREPEND CMAKE_PREFIX_PATH "${VELTORA_DEPS_PREFIX}")
    list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)
    set(ENV{PKG_CONFIG_LIBDIR}
        "${VELTORA_DEPS_PREFIX}/lib/pkgconfig:${VELTORA_DEPS_PREFIX}/share/pkgconfig")
else()
    # No prefix (yet): still keep the host's .pc files out.
    set(ENV{PKG_CONFIG_LIBDIR} "${VELTORA_MINGW_SYSROOT}/lib/pkgconfig")
endif()
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# The prefix is the target's system library folder: a library that a package configuration names
# by its name alone (Debian's Assimp names pugixml so) is found there.
if(VELTORA_DEPS_PREFIX)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -L${VELTORA_DEPS_PREFIX}/lib")
endif()

# Debian's wine command (package wine) starts 64-bit programs as well; the package wine64 alone
# brings no command to run them with.
find_program(VELTORA_WINE NAMES wine NO_CMAKE_FIND_ROOT_PATH)
if(VELTORA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${VELTORA_WINE}")
endif()
