# Builds the Debian package of a build and checks its contents, its dependencies and that the
# unpacked programs work, also for a user who cannot write the program folder.
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -P CheckPackage.cmake
set(failures "")
macro(expect message)
    if(NOT (${ARGN}))
        list(APPEND failures "${message}")
    endif()
endmacro()

function(run_or_fail what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${what} failed (${result}):\n${output}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
run_or_fail("cpack" cpack --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
file(GLOB packages ${WORK_DIR}/quorvel_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages: ${packages}")
endif()
set(package ${packages})

# --- the control fields ---
foreach(field Package Version Depends Recommends)
    run_or_fail("dpkg-deb -f ${field}" dpkg-deb -f ${package} ${field})
    string(STRIP "${output}" ${field})
endforeach()
expect("the package is named quorvel (${Package})" Package STREQUAL "quorvel")
# Worked out from the binaries, plus the platform plugins that Qt loads at run time.
string(REGEX REPLACE " \\([^)]*\\)" "" names "${Depends}")
string(REPLACE ", " ";" names "${names}")
# The fonts of the design: without them Japanese shows as boxes and English labels are cut.
foreach(dependency libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins
                   fonts-liberation2 fonts-ipafont-gothic fonts-terminus-otb)
    list(FIND names ${dependency} at)
    expect("the package depends on ${dependency}: ${Depends}" at GREATER -1)
endforeach()
expect("the package recommends the help viewer: ${Recommends}" Recommends STREQUAL "xchm")

# --- the files: everything under /usr, nothing the program writes ---
run_or_fail("dpkg-deb -c" dpkg-deb -c ${package})
string(REGEX REPLACE "\n$" "" listing "${output}")
string(REPLACE "\n" ";" listing "${listing}")
set(paths "")
foreach(line IN LISTS listing)
    string(REGEX REPLACE "^.* \\./" "/" path "${line}")
    list(APPEND paths "${path}")
endforeach()
set(expected
    "/usr/bin/quorvel -> ../lib/quorvel/Quorvel" "/usr/bin/quorvel-gsd -> ../lib/quorvel/quorvel-gsd"
    /usr/lib/quorvel/Quorvel /usr/lib/quorvel/quorvel-gsd /usr/share/applications/quorvel.desktop
    /usr/share/mime/packages/quorvel.xml /usr/share/icons/hicolor/48x48/apps/quorvel.png
    /usr/share/icons/hicolor/48x48/mimetypes/application-x-gsd.png
    /usr/share/man/man1/quorvel.1.gz /usr/share/man/man1/quorvel-gsd.1.gz
    /usr/share/doc/quorvel/copyright /usr/share/doc/quorvel/changelog.gz)
if(EXISTS ${BUILD_DIR}/bin/Quorvel.chm)
    list(APPEND expected /usr/lib/quorvel/Quorvel.chm)
endif()
file(GLOB samples ${SOURCE_DIR}/data/*.fnl)
foreach(sample ${samples})
    get_filename_component(name ${sample} NAME)
    list(APPEND expected /usr/lib/quorvel/${name})
endforeach()
foreach(path IN LISTS expected)
    list(FIND paths "${path}" at)
    expect("the package holds ${path}" at GREATER -1)
endforeach()
foreach(path IN LISTS paths)
    string(FIND "${path}" "/usr/" at)
    expect("the package puts nothing outside /usr: ${path}" at EQUAL 0)
    expect("the package holds no ini file: ${path}" NOT path MATCHES "Quorvel\\.ini")
endforeach()

# --- Debian's own check: no error (lintian is installed by tools/setup.sh) ---
find_program(lintian lintian)
if(lintian)
    execute_process(COMMAND ${lintian} --pedantic --fail-on error ${package}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # Errors and warnings only; information and pedantic tags may stand.
    string(REGEX MATCHALL "[EW]: [^\n]*" problems "${output}")
    if(NOT result EQUAL 0 OR problems)
        list(APPEND failures "lintian --pedantic finds errors or warnings (${result}): ${problems}")
    endif()
endif()

# --- unpacked: the entry names /usr, the commands work through their links ---
# Unpacked under the system's temporary folder, which any user can reach (the build folder may
# lie in a home folder that others cannot enter).
execute_process(COMMAND mktemp -d -t quorvel-package-XXXXXX OUTPUT_VARIABLE unpacked
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(root ${unpacked}/root)
run_or_fail("dpkg-deb -x" dpkg-deb -x ${package} ${root})
file(READ ${root}/usr/share/applications/quorvel.desktop desktop)
string(FIND "${desktop}" "Exec=\"/usr/bin/quorvel\" %f\n" at)
expect("the package's desktop entry starts /usr/bin/quorvel" at GREATER -1)

# A user who cannot write the program folder: as root, run as nobody; otherwise take away the
# write permission. The user's own function list files are read, and a page of the same name
# replaces the program folder's.
set(home ${unpacked}/home)
file(MAKE_DIRECTORY ${home}/.local/share/quorvel)
file(WRITE ${home}/.local/share/quorvel/Mine.fnl "\"U1\" \"User function\" 0 0 0\n")
file(WRITE ${home}/.local/share/quorvel/Sample_Controller_A.fnl "\"R1\" \"Replaced\" 0 0 0\n")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(as_user "")
if(uid STREQUAL "0")
    find_program(setpriv setpriv REQUIRED)
    execute_process(COMMAND chown -R 65534:65534 ${home})
    execute_process(COMMAND chmod 0755 ${unpacked} ${root})
    set(as_user ${setpriv} --reuid=65534 --regid=65534 --clear-groups)
else()
    execute_process(COMMAND chmod a-w ${root}/usr/lib/quorvel)
endif()
set(user_env ${CMAKE_COMMAND} -E env HOME=${home} --unset=XDG_CONFIG_HOME --unset=XDG_DATA_HOME
             QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${home})
execute_process(COMMAND ${user_env} ${as_user} ${root}/usr/bin/quorvel-gsd list
                RESULT_VARIABLE result OUTPUT_VARIABLE listed ERROR_VARIABLE listed)
expect("the packaged quorvel-gsd lists the pages (${result}): ${listed}" result EQUAL 0)
foreach(text "Mine\n  U1  User function\n" "Sample Controller A\n  R1  Replaced\n" "Sample Controller B\n")
    string(FIND "${listed}" "${text}" at)
    expect("the packaged quorvel-gsd, for a user, lists ${text}: ${listed}" at GREATER -1)
endforeach()
if(EXISTS ${root}/usr/lib/quorvel/Quorvel)
    execute_process(COMMAND ${user_env} QUORVEL_EXIT_AFTER_SHOW=1 ${as_user} ${root}/usr/bin/quorvel
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
    expect("the packaged editor starts and ends for a user (${result}): ${output}" result EQUAL 0)
    expect("the editor of a read-only program folder makes the user's config folder"
           IS_DIRECTORY ${home}/.config/quorvel)
    expect("the editor writes nothing into a read-only program folder"
           NOT EXISTS ${root}/usr/lib/quorvel/Quorvel.ini AND NOT EXISTS ${root}/usr/lib/quorvel/Quorvel.ini.lock)
endif()
# The version is one: the package's, both programs' --version and the manual pages'.
foreach(command quorvel-gsd quorvel)
    if(command STREQUAL "quorvel" AND NOT EXISTS ${root}/usr/lib/quorvel/Quorvel)
        continue()
    endif()
    execute_process(COMMAND ${user_env} ${as_user} ${root}/usr/bin/${command} --version
                    OUTPUT_VARIABLE version ERROR_VARIABLE version)
    expect("${command} --version is one line of the package's version: ${version}"
           version STREQUAL "${command} ${Version}\n")
    execute_process(COMMAND gzip -dc ${root}/usr/share/man/man1/${command}.1.gz
                    OUTPUT_VARIABLE page)
    string(FIND "${page}" "\"Quorvel ${Version}\"" at)
    expect("the manual page of ${command} gives the package's version ${Version}" at GREATER -1)
endforeach()
execute_process(COMMAND gzip -dc ${root}/usr/share/doc/quorvel/changelog.gz OUTPUT_VARIABLE changes)
string(FIND "${changes}" "quorvel (${Version}) " at)
expect("the changelog's entry is of the package's version: ${changes}" at EQUAL 0)
execute_process(COMMAND chmod -R u+w ${root})
file(REMOVE_RECURSE ${unpacked})

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "package check failed:\n  ${text}")
endif()
message(STATUS "package ${package} holds and needs what it should")
