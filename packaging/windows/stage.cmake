# Makes the folder that the setup program installs and the zip holds, from the build's program and
# runtime layout, and the setup's lists of what to install and to remove, one file at a time.
#
#   cmake -DPROGRAM=exe -DSTRIP=strip -DRUNTIME=dir -DREADME=file -DFOLDER=dir -DLISTS=file -P stage.cmake
#
# FOLDER gets bin/Veltora.exe (without its symbols), Veltora/ (the runtime layout without the icons,
# which the program carries itself, and the licence list), SOURCES.txt and README.txt.
# LISTS gets the macros InstallFiles and UninstallFiles and SIZE_KB, the files' size in KiB.

file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/bin)
# -p keeps the time stamps, the one in the program's header too: the same build stages the same bytes.
execute_process(COMMAND ${STRIP} -p -o ${FOLDER}/bin/Veltora.exe ${PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${RUNTIME}/ DESTINATION ${FOLDER}/Veltora
    PATTERN veltora-icon-*.png EXCLUDE
    PATTERN veltora.ico EXCLUDE
    PATTERN SOURCES.txt EXCLUDE)
file(COPY ${RUNTIME}/models/SOURCES.txt ${README} DESTINATION ${FOLDER})

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${FOLDER} ${FOLDER}/*)
list(SORT files)
set(install "")
set(uninstall "")
set(folders "")
set(bytes 0)
set(output_folder "-")
foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    string(REPLACE "/" "\\" windows_file "${file}")
    if(NOT folder STREQUAL output_folder)
        set(windows_folder "")
        if(NOT folder STREQUAL "")
            string(REPLACE "/" "\\" windows_folder "\\${folder}")
        endif()
        string(APPEND install "    SetOutPath \"$INSTDIR${windows_folder}\"\n")
        set(output_folder "${folder}")
    endif()
    string(APPEND install "    File \"${FOLDER}/${file}\"\n")
    string(APPEND uninstall "    Delete \"$INSTDIR\\${windows_file}\"\n")
    # Every folder on the way, so that each can be removed once it is empty.
    while(NOT folder STREQUAL "")
        list(APPEND folders "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    file(SIZE ${FOLDER}/${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()

# Deepest first: a folder sorts before the folders inside it.
list(REMOVE_DUPLICATES folders)
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND uninstall "    RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()

math(EXPR kibibytes "(${bytes} + 1023) / 1024")
file(WRITE ${LISTS} "; Written by stage.cmake from ${FOLDER}.\n"
    "!define SIZE_KB ${kibibytes}\n"
    "!macro InstallFiles\n${install}!macroend\n"
    "!macro UninstallFiles\n${uninstall}!macroend\n")
