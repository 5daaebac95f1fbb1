# Run by `cmake --install`: the commands on the path, the desktop entry, and the caches of the
# desktop (only for a real installation, not a staged one, and only when the tools are there).
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(program_dir "${CMAKE_INSTALL_PREFIX}/lib/quorvel")

# Relative links, so that a staged or moved tree stays whole. The program finds its folder
# through the resolved path of its executable, so a link on the path is enough.
file(MAKE_DIRECTORY "${root}/bin")
foreach(pair "quorvel:Quorvel" "quorvel-gsd:quorvel-gsd")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 command)
    list(GET pair 1 executable)
    if(EXISTS "${root}/lib/quorvel/${executable}")
        message(STATUS "Installing: ${root}/bin/${command} -> ../lib/quorvel/${executable}")
        file(REMOVE "${root}/bin/${command}")
        file(CREATE_LINK "../lib/quorvel/${executable}" "${root}/bin/${command}" SYMBOLIC)
    endif()
endforeach()

set(QUORVEL_COMMAND "${CMAKE_INSTALL_PREFIX}/bin/quorvel")
message(STATUS "Installing: ${root}/share/applications/quorvel.desktop")
configure_file("${QUORVEL_INSTALL_SOURCE}/quorvel.desktop.in"
               "${root}/share/applications/quorvel.desktop" @ONLY)

if("$ENV{DESTDIR}" STREQUAL "")
    find_program(QUORVEL_UPDATE_MIME update-mime-database)
    if(QUORVEL_UPDATE_MIME)
        execute_process(COMMAND "${QUORVEL_UPDATE_MIME}" "${root}/share/mime"
                        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(QUORVEL_UPDATE_DESKTOP update-desktop-database)
    if(QUORVEL_UPDATE_DESKTOP)
        execute_process(COMMAND "${QUORVEL_UPDATE_DESKTOP}" "${root}/share/applications"
                        OUTPUT_QUIET ERROR_QUIET)
    endif()
endif()
