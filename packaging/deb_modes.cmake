# Run by CPack after it has made the package: CPack gives the members of the .deb's ar archive the
# modes that the umask gave its temporary files, so each member is set to 644, as dpkg-deb writes
# them, and the package is the same whatever the umask of the build.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE ${package} size)
    # After the "!<arch>\n" magic, each member has a 60-byte header: name (16), time (12), owner
    # (6), group (6), mode (8, octal), size (10), and its data padded to an even length.
    set(offset 8)
    while(offset LESS size)
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_offset "${offset} + 40")
        execute_process(
            COMMAND printf "100644  "
            COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc status=none
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
