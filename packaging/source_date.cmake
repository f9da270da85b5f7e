# Sets source_date_epoch to the time the packages' time stamps take: SOURCE_DATE_EPOCH when it is
# set, else the last commit's time, else, in a tree without its history, the changelog's last entry.
#   include(source_date.cmake) with VELTORA_SOURCE_DIR set to the source tree
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(source_date_epoch $ENV{SOURCE_DATE_EPOCH})
    return()
endif()
set(source_date_epoch "")
find_program(VELTORA_GIT git)
if(VELTORA_GIT)
    # Only the source tree's own checkout dates it, not one of a folder that holds an unpacked tree.
    execute_process(COMMAND ${VELTORA_GIT} -C ${VELTORA_SOURCE_DIR} rev-parse --show-toplevel
        OUTPUT_VARIABLE checkout OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    file(REAL_PATH ${VELTORA_SOURCE_DIR} source_dir)
    if(checkout STREQUAL source_dir)
        execute_process(COMMAND ${VELTORA_GIT} -C ${VELTORA_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
endif()
if(source_date_epoch STREQUAL "")
    execute_process(COMMAND dpkg-parsechangelog -l ${VELTORA_SOURCE_DIR}/packaging/changelog -STimestamp
        OUTPUT_VARIABLE source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
