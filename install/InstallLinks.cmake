# Run by `cmake --install`: the commands on the path, the desktop entry, and the caches of the
# desktop (only for a real installation, not a staged one, and only when the tools are there).
# The links and the entry are made in a scratch folder first and then installed with
# file(INSTALL), so that the installation's manifest lists them and `make uninstall` finds them.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made "${QUORVEL_INSTALL_SCRATCH}")
file(REMOVE_RECURSE "${made}")
file(MAKE_DIRECTORY "${made}/bin" "${made}/applications")

# Relative links, so that a staged or moved tree stays whole. The program finds its folder
# through the resolved path of its executable, so a link on the path is enough.
set(links "")
foreach(pair "quorvel:Quorvel" "quorvel-gsd:quorvel-gsd")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 command)
    list(GET pair 1 executable)
    if(EXISTS "${root}/lib/quorvel/${executable}")
        file(CREATE_LINK "../lib/quorvel/${executable}" "${made}/bin/${command}" SYMBOLIC)
        list(APPEND links "${made}/bin/${command}")
    endif()
endforeach()
if(links)
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/bin" TYPE FILE FILES ${links})
endif()

# The command of the entry, quoted as desktop entries require (a prefix may hold blanks):
# inside the quotes '"', '`', '$' and '\' take a backslash; then, as in every string
# value, each backslash is doubled; a '%' is doubled so that it is no field code.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/quorvel")
string(REPLACE "\\" "\\\\" exec "${exec}")
foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" exec "${exec}")
endforeach()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(QUORVEL_EXEC "\"${exec}\"")
configure_file("${QUORVEL_INSTALL_SOURCE}/quorvel.desktop.in" "${made}/applications/quorvel.desktop"
               @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${made}/applications/quorvel.desktop")

# A real installation (not a staged one, such as the package's) keeps its list of files for
# `make uninstall`; CMake's own install_manifest.txt is replaced by every installation, the
# package's included, and would name the files of the package.
if("$ENV{DESTDIR}" STREQUAL "")
    list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" installed)
    file(WRITE "${QUORVEL_INSTALL_RECORD}" "${installed}\n")
    include("${QUORVEL_INSTALL_SOURCE}/RefreshCaches.cmake")
    quorvel_refresh_caches("${root}/share")
endif()
