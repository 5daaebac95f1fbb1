# `make uninstall`: removes every file that the last real installation from this build put down,
# as its list (installed_files.txt) gives them, brings the desktop's caches up to date, and then
# removes the folders that the files leave empty (below the prefix). Files that the installation
# did not put there (a Quorvel.ini the program wrote, function lists the user added, the caches
# themselves) stay.
#   [DESTDIR=<stage>] cmake -DMANIFEST=<list of files> -DQUORVEL_INSTALL_SOURCE=<install> -P Uninstall.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} is missing (no installation from this build)")
endif()
include("${QUORVEL_INSTALL_SOURCE}/RefreshCaches.cmake")
file(STRINGS "${MANIFEST}" files)
set(shares "")
set(folders "")
set(prefixes "")
foreach(file IN LISTS files)
    # The manifest names the final paths; a staged installation lies below DESTDIR.
    set(file "$ENV{DESTDIR}${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing: ${file}")
        file(REMOVE "${file}")
    endif()
    if(file MATCHES "^(.*)/share/(mime/packages|applications)/[^/]+$")
        list(APPEND shares "${CMAKE_MATCH_1}/share")
    endif()
    if(file MATCHES "^(.*)/lib/quorvel/[^/]+$")
        list(APPEND prefixes "${CMAKE_MATCH_1}")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
if("$ENV{DESTDIR}" STREQUAL "")
    list(REMOVE_DUPLICATES shares)
    foreach(share IN LISTS shares)
        quorvel_refresh_caches("${share}")
    endforeach()
endif()

# The folders the files lay in, and their parents below the prefix, once they are empty.
list(REMOVE_DUPLICATES folders)
list(REMOVE_DUPLICATES prefixes)
foreach(folder IN LISTS folders)
    while(IS_DIRECTORY "${folder}" AND NOT folder IN_LIST prefixes)
        file(GLOB left LIST_DIRECTORIES true "${folder}/*")  # dot files included
        if(left)
            break()
        endif()
        file(REMOVE_RECURSE "${folder}")
        get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
endforeach()
