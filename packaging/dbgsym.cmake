# Run by CPack after it has made the package: beside veltora_<version>_<arch>.deb it makes
# veltora-dbgsym_<version>_<arch>.deb, the program's debug symbols as Debian ships them. The
# program in the package is the build's, stripped, so the build's own program gives them: its
# debug sections, compressed, in /usr/lib/debug/.build-id/XX/YYYY.debug, where a debugger finds them
# by the program's build-id. The package's fields are those of a Debian dbgsym package; its
# documentation folder is a link to veltora's, which it depends on at the same version.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "/veltora_[^/]*\\.deb$")
        continue()
    endif()
    foreach(name Version Architecture Maintainer)
        execute_process(COMMAND dpkg-deb -f ${package} ${name}
            OUTPUT_VARIABLE ${name} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    execute_process(COMMAND ${VELTORA_READELF} -n ${VELTORA_DEBUG_PROGRAM}
        OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
    if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
        message(FATAL_ERROR "${VELTORA_DEBUG_PROGRAM} has no build-id")
    endif()
    set(build_id ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
    set(debug_file usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)

    # The package is still in CPack's staging folder; CPack copies it out after this script.
    set(root ${CPACK_TOPLEVEL_DIRECTORY}/veltora-dbgsym)
    file(REMOVE_RECURSE ${root})
    get_filename_component(debug_dir ${root}/${debug_file} DIRECTORY)
    file(MAKE_DIRECTORY ${root}/DEBIAN ${debug_dir} ${root}/usr/share/doc)
    # As dh_strip makes them.
    execute_process(COMMAND ${VELTORA_OBJCOPY} --only-keep-debug --compress-debug-sections
        ${VELTORA_DEBUG_PROGRAM} ${root}/${debug_file} COMMAND_ERROR_IS_FATAL ANY)

    file(SIZE ${root}/${debug_file} size)
    # Installed-Size as dpkg-gencontrol counts it: each file's KiB, rounded up, and one for each
    # other entry (the seven folders and the link).
    math(EXPR installed_size "(${size} + 1023) / 1024 + 8")
    file(WRITE ${root}/DEBIAN/control
        "Package: veltora-dbgsym\n"
        "Source: veltora\n"
        "Version: ${Version}\n"
        "Auto-Built-Package: debug-symbols\n"
        "Architecture: ${Architecture}\n"
        "Maintainer: ${Maintainer}\n"
        "Installed-Size: ${installed_size}\n"
        "Depends: veltora (= ${Version})\n"
        "Section: debug\n"
        "Priority: optional\n"
        "Description: debug symbols for veltora\n"
        "Build-Ids: ${build_id}\n")
    file(MD5 ${root}/${debug_file} md5)
    file(WRITE ${root}/DEBIAN/md5sums "${md5}  ${debug_file}\n")

    # Modes and times as in the main package, whatever the umask and the time of the build
    # (dpkg-deb would only bring later times down to SOURCE_DATE_EPOCH).
    file(CHMOD_RECURSE ${root}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
    file(CREATE_LINK veltora ${root}/usr/share/doc/veltora-dbgsym SYMBOLIC)
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${root}/*)
    execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} ${root} ${entries} COMMAND_ERROR_IS_FATAL ANY)
    set(dbgsym ${CPACK_PACKAGE_DIRECTORY}/veltora-dbgsym_${Version}_${Architecture}.deb)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${root} ${dbgsym}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    message(STATUS "Debug symbols: ${dbgsym}")
endforeach()
