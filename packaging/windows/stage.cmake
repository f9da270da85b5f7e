# Makes the folder that the setup program installs and the zip holds, from the build's program and
# runtime layout, and the setup's lists of what to install and to remove, one file at a time.
#
#   cmake -DPROGRAM=exe -DSTRIP=strip -DOBJCOPY=objcopy -DDEBUG=file -DRUNTIME=dir -DREADME=file
#         -DFOLDER=dir -DLISTS=file -DSOURCE=dir -DDEPS=dir -P stage.cmake
#
# DEBUG gets the program's symbols and debug sections, Veltora.debug, which ships on its own.
# FOLDER gets bin/Veltora.exe (without its symbols, with a debug link naming Veltora.debug, which a
# debugger looks for beside it), Veltora/ (the runtime layout without the icons,
# which the program carries itself, and the licence list), SOURCES.txt, README.txt and LICENSES.txt:
# the licences of the program (SOURCE/LICENSE), of its pictures (SOURCE/packaging/copyright) and of
# every library linked into it (DEPS/share/licenses). Every file and folder is given the source's
# date and the modes 644 and 755 (the program 755), whatever the build's time and umask.
# LISTS gets the macros InstallFiles and UninstallFiles and SIZE_BYTES, the files' size, and the
# folder beside FOLDER gets zip-files.txt, the zip's files in a fixed order.

set(VELTORA_SOURCE_DIR ${SOURCE})
include(${CMAKE_CURRENT_LIST_DIR}/../source_date.cmake)

file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/bin)
# -p keeps the time stamp in the program's header, which the linker leaves at zero. The debug link
# holds the debug file's name and checksum.
execute_process(COMMAND ${OBJCOPY} -p --only-keep-debug ${PROGRAM} ${DEBUG} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${STRIP} -p -o ${FOLDER}/bin/Veltora.exe ${PROGRAM} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${OBJCOPY} -p --add-gnu-debuglink=${DEBUG} ${FOLDER}/bin/Veltora.exe
    COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD ${DEBUG} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(CHMOD ${FOLDER}/bin/Veltora.exe PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(directory_permissions DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY ${RUNTIME}/ DESTINATION ${FOLDER}/Veltora
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ ${directory_permissions}
    PATTERN veltora-icon-*.png EXCLUDE
    PATTERN veltora.ico EXCLUDE
    PATTERN SOURCES.txt EXCLUDE)
file(COPY ${RUNTIME}/models/SOURCES.txt ${README} DESTINATION ${FOLDER}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# LICENSES.txt, with Windows line ends as the read-me has.
function(append_licence title file)
    file(READ ${file} text)
    string(REPEAT "=" 100 rule)
    string(APPEND licences "${rule}\n${title}\n${rule}\n\n${text}\n\n")
    set(licences "${licences}" PARENT_SCOPE)
endfunction()
set(licences "Licences of Veltora, of the pictures it shows and of the libraries built into Veltora.exe\n\n")
append_licence("Veltora: GNU General Public License, version 2 or (at your option) any later version"
    ${SOURCE}/LICENSE)
append_licence("The pictures in Veltora\\models, and Dear ImGui (Debian's copyright file of the Linux package; its usr/share/veltora/models is Veltora\\models here, its GPL-2 text is Veltora's licence above)"
    ${SOURCE}/packaging/copyright)
file(GLOB libraries LIST_DIRECTORIES false RELATIVE ${DEPS}/share/licenses ${DEPS}/share/licenses/*)
list(SORT libraries)
foreach(library IN LISTS libraries)
    append_licence("${library} (Debian's copyright file of its source package)" ${DEPS}/share/licenses/${library})
endforeach()
string(REPLACE "\r\n" "\n" licences "${licences}")
string(REPLACE "\n" "\r\n" licences "${licences}")
file(WRITE ${FOLDER}/LICENSES.txt "${licences}")
file(CHMOD ${FOLDER}/LICENSES.txt PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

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

file(WRITE ${LISTS} "; Written by stage.cmake from ${FOLDER}.\n"
    "!define SIZE_BYTES ${bytes}\n"
    "!macro InstallFiles\n${install}!macroend\n"
    "!macro UninstallFiles\n${uninstall}!macroend\n")

# The zip's list, and the date on everything.
get_filename_component(package_dir ${FOLDER} DIRECTORY)
get_filename_component(folder_name ${FOLDER} NAME)
list(TRANSFORM files PREPEND ${folder_name}/ OUTPUT_VARIABLE zip_files)
list(JOIN zip_files "\n" zip_list)
file(WRITE ${package_dir}/zip-files.txt "${zip_list}\n")
file(GLOB_RECURSE everything LIST_DIRECTORIES true ${FOLDER}/*)
execute_process(COMMAND touch -h -d @${source_date_epoch} ${FOLDER} ${everything} ${DEBUG}
    COMMAND_ERROR_IS_FATAL ANY)
