# quorvel_refresh_caches(<share folder>): brings the desktop's MIME and application caches of
# a prefix up to date after files were installed or removed; tools that are missing are skipped.
function(quorvel_refresh_caches share)
    find_program(QUORVEL_UPDATE_MIME update-mime-database)
    if(QUORVEL_UPDATE_MIME AND IS_DIRECTORY "${share}/mime")
        execute_process(COMMAND "${QUORVEL_UPDATE_MIME}" "${share}/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(QUORVEL_UPDATE_DESKTOP update-desktop-database)
    if(QUORVEL_UPDATE_DESKTOP AND IS_DIRECTORY "${share}/applications")
        execute_process(COMMAND "${QUORVEL_UPDATE_DESKTOP}" "${share}/applications"
                        OUTPUT_QUIET ERROR_QUIET)
    endif()
endfunction()
