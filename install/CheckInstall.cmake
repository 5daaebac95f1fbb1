# Installs the build into a fresh prefix and into a staging folder and checks what was laid out.
#   cmake -DBUILD_DIR=<build> -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -P CheckInstall.cmake
set(failures "")
# expect(<what should hold> <condition>...): collects the failures, reported together at the end.
macro(expect message)
    if(NOT (${ARGN}))
        list(APPEND failures "${message}")
    endif()
endmacro()

function(install_into prefix destdir)
    if(destdir STREQUAL "")
        set(env --unset=DESTDIR)
    else()
        set(env DESTDIR=${destdir})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env}
                            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install into ${destdir}${prefix} failed (${result}):\n${output}")
    endif()
endfunction()

function(read_file_or_empty path variable)
    set(text "")
    if(EXISTS ${path})
        file(READ ${path} text)
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The real installation below records its files for `make uninstall`; the record of the
# user's own installation is put back at the end, so that `make uninstall` still removes that one.
set(record ${BUILD_DIR}/installed_files.txt)
set(saved_record ${WORK_DIR}/users_installed_files.txt)
if(EXISTS ${record})
    file(COPY_FILE ${record} ${saved_record})
endif()

# --- a real installation into a prefix with a blank in its name ---
set(prefix "${WORK_DIR}/my prefix")
set(program ${prefix}/lib/quorvel)
# Something of another program that uninstalling must leave alone.
file(WRITE "${prefix}/share/applications/other.desktop" "[Desktop Entry]\n")
install_into(${prefix} "")
set(manifest ${WORK_DIR}/installed_files.txt)
file(COPY_FILE ${record} ${manifest})
file(STRINGS ${manifest} installed)
foreach(file bin/quorvel bin/quorvel-gsd share/applications/quorvel.desktop
             share/man/man1/quorvel.1.gz share/man/man1/quorvel-gsd.1.gz
             share/mime/packages/quorvel.xml share/icons/hicolor/48x48/mimetypes/application-x-gsd.png
             lib/quorvel/Sample_Controller_A.fnl)
    list(FIND installed "${prefix}/${file}" at)
    expect("the installation's record lists ${file}" at GREATER -1)
endforeach()
foreach(file IN LISTS installed)
    expect("what the record lists is there: ${file}" EXISTS "${file}" OR IS_SYMLINK "${file}")
endforeach()

set(built ${BUILD_DIR}/bin)
foreach(executable Quorvel quorvel-gsd)
    if(EXISTS ${built}/${executable})
        expect("the program folder holds ${executable}"
               EXISTS ${program}/${executable} AND NOT IS_DIRECTORY ${program}/${executable})
        execute_process(COMMAND test -x ${program}/${executable} RESULT_VARIABLE not_executable)
        expect("${executable} is executable" not_executable EQUAL 0)
    endif()
endforeach()

file(GLOB samples ${SOURCE_DIR}/data/*.fnl)
expect("the project has sample function lists" samples)
foreach(sample ${samples})
    get_filename_component(name ${sample} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${sample} ${program}/${name}
                    RESULT_VARIABLE differs)
    expect("the program folder holds ${name} as in the project" differs EQUAL 0)
endforeach()
if(EXISTS ${built}/Quorvel.chm)
    expect("the help file lies beside the program" EXISTS ${program}/Quorvel.chm)
endif()

# The commands on the path are relative links into the program folder.
foreach(pair "quorvel:Quorvel" "quorvel-gsd:quorvel-gsd")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 command)
    list(GET pair 1 executable)
    if(EXISTS ${built}/${executable})
        set(link ${prefix}/bin/${command})
        expect("bin/${command} is a link" IS_SYMLINK ${link})
        if(IS_SYMLINK ${link})
            file(READ_SYMLINK ${link} target)
            expect("bin/${command} points at ../lib/quorvel/${executable} (not ${target})"
                   target STREQUAL "../lib/quorvel/${executable}")
            file(REAL_PATH ${link} resolved)
            file(REAL_PATH ${program}/${executable} expected)
            expect("bin/${command} resolves into the program folder" resolved STREQUAL expected)
        endif()
    endif()
endforeach()

# The command-line tool started through its link finds the function lists of its own folder.
if(EXISTS ${built}/quorvel-gsd)
    execute_process(COMMAND ${prefix}/bin/quorvel-gsd list RESULT_VARIABLE result
                    OUTPUT_VARIABLE listed ERROR_VARIABLE listed)
    expect("quorvel-gsd list through the link succeeds: ${listed}" result EQUAL 0)
    foreach(sample ${samples})
        get_filename_component(caption ${sample} NAME_WE)
        string(REPLACE "_" " " caption "${caption}")
        string(FIND "${listed}" "${caption}" at)
        expect("quorvel-gsd list through the link shows the page ${caption}" at GREATER -1)
    endforeach()
endif()

# The editor started through its link shows its window and ends by itself.
if(EXISTS ${built}/Quorvel)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QUORVEL_EXIT_AFTER_SHOW=1
                            ${prefix}/bin/quorvel
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 60)
    expect("the installed editor starts and ends (${result}): ${output}" result EQUAL 0)
endif()

# The desktop entry names the command by its full installed path, quoted since the prefix holds
# a blank, the MIME type, the window's class and its texts in both languages.
read_file_or_empty(${prefix}/share/applications/quorvel.desktop desktop)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=\"${prefix}/bin/quorvel\" %f" "Icon=quorvel"
             "MimeType=application/x-gsd;" "Terminal=false" "StartupWMClass=quorvel"
             "Name[ja]=Quorvel GSD ファイル エディタ" "Comment[ja]=ZEL-K 変換器の GSD ファイルを作成し、検査します")
    string(FIND "${desktop}" "${line}\n" at)
    expect("the desktop entry holds the line ${line}" at GREATER -1)
endforeach()

find_program(validate_desktop desktop-file-validate)
if(validate_desktop)
    execute_process(COMMAND ${validate_desktop} ${prefix}/share/applications/quorvel.desktop
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(LENGTH "${output}" complaints)
    expect("the desktop entry is valid: ${output}" result EQUAL 0 AND complaints EQUAL 0)
endif()

read_file_or_empty(${prefix}/share/mime/packages/quorvel.xml mime)
string(FIND "${mime}" "<mime-type type=\"application/x-gsd\">" at)
expect("the MIME package defines application/x-gsd" at GREATER -1)
string(FIND "${mime}" "<glob pattern=\"*.gsd\"/>" at)
expect("the MIME package claims *.gsd" at GREATER -1)
find_program(update_mime update-mime-database)
if(update_mime)
    # The installation ran the database update: the package is well formed.
    read_file_or_empty(${prefix}/share/mime/globs2 globs)
    string(FIND "${globs}" "application/x-gsd:*.gsd" at)
    expect("the MIME database of the prefix knows *.gsd" at GREATER -1)
    read_file_or_empty(${prefix}/share/mime/icons icons)
    string(FIND "${icons}" "application/x-gsd:application-x-gsd" at)
    expect("the MIME database of the prefix gives *.gsd files an icon" at GREATER -1)
endif()
foreach(size 16 32 48 64)
    expect("the ${size} pixel icon is installed"
           EXISTS ${prefix}/share/icons/hicolor/${size}x${size}/apps/quorvel.png)
    expect("the ${size} pixel icon of the MIME type is installed"
           EXISTS ${prefix}/share/icons/hicolor/${size}x${size}/mimetypes/application-x-gsd.png)
endforeach()

# The manual page of the tool names every command, option and exit status, and an example.
find_program(man_program man)
if(man_program)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=200
                            ${man_program} -P cat -l ${prefix}/share/man/man1/quorvel-gsd.1.gz
                    RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE page)
    expect("man quorvel-gsd renders: ${page}" result EQUAL 0)
    foreach(word "check" "show" "write" "list" "--strict" "--json" "--description" "--controllers"
                 "--dynamic-data" "--input" "--output" "--fnl-dir" "--japanese" "--help"
                 "diff" "report" "--portable" "--text" "-o" "*.gsd diff=gsd" "textconv"
                 "difftool" "EXIT STATUS" "EXAMPLES" "quorvel-gsd check --strict st1.gsd")
        string(FIND "${page}" "${word}" at)
        expect("man quorvel-gsd names ${word}" at GREATER -1)
    endforeach()
    foreach(status "0 +Success" "1 +A file failed" "2 +Usage error")
        string(REGEX MATCH "\n +${status}" at "${page}")
        expect("man quorvel-gsd names the exit status ${status}" at)
    endforeach()
    execute_process(COMMAND ${man_program} -P cat -l ${prefix}/share/man/man1/quorvel.1.gz
                    RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE page)
    expect("man quorvel renders" result EQUAL 0)
    # Its synopsis names every switch; no argument is said to be ignored.
    string(REGEX MATCH "SYNOPSIS\n(.*)\nDESCRIPTION" synopsis "${page}")
    foreach(word "--japanese" "/japanese" "--help" "--version" "[--]" "FILE")
        string(FIND "${synopsis}" "${word}" at)
        expect("the synopsis of man quorvel names ${word}" at GREATER -1)
    endforeach()
    string(FIND "${page}" "ignored" at)
    expect("man quorvel says of no argument that it is ignored" at EQUAL -1)
endif()

# The program folder takes the recent-files ini.
file(WRITE ${program}/Quorvel.ini "[MRUMenu]\n")
expect("the program folder is writable" EXISTS ${program}/Quorvel.ini)

# --- uninstalling removes exactly what the installation put down ---
execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest}
                        -DQUORVEL_INSTALL_SOURCE=${SOURCE_DIR}/install -P ${SOURCE_DIR}/install/Uninstall.cmake
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
expect("uninstalling succeeds: ${output}" result EQUAL 0)
foreach(file IN LISTS installed)
    expect("uninstalling removes ${file}" NOT EXISTS "${file}" AND NOT IS_SYMLINK "${file}")
endforeach()
expect("uninstalling keeps the ini file the program wrote" EXISTS ${program}/Quorvel.ini)
expect("uninstalling keeps another program's files" EXISTS "${prefix}/share/applications/other.desktop")
if(update_mime)
    read_file_or_empty(${prefix}/share/mime/globs2 globs)
    string(FIND "${globs}" "application/x-gsd" at)
    expect("uninstalling refreshes the MIME database" at EQUAL -1)
endif()
file(REMOVE ${program}/Quorvel.ini)
execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest}
                        -DQUORVEL_INSTALL_SOURCE=${SOURCE_DIR}/install -P ${SOURCE_DIR}/install/Uninstall.cmake
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
expect("uninstalling twice is harmless and removes the emptied program folder"
       result EQUAL 0 AND NOT EXISTS ${program})

# --- a staged installation: the files go below DESTDIR, the links and entry name the prefix ---
set(stage ${WORK_DIR}/stage)
set(final /opt/quorvel-check)
install_into(${final} ${stage})
if(EXISTS ${built}/Quorvel)
    expect("a staged installation lays out the program folder"
           EXISTS ${stage}${final}/lib/quorvel/Quorvel)
    file(READ_SYMLINK ${stage}${final}/bin/quorvel target)
    expect("a staged link stays relative" target STREQUAL "../lib/quorvel/Quorvel")
endif()
read_file_or_empty(${stage}${final}/share/applications/quorvel.desktop desktop)
string(FIND "${desktop}" "Exec=\"${final}/bin/quorvel\" %f\n" at)
expect("a staged desktop entry names the final prefix" at GREATER -1)
expect("a staged installation leaves the MIME database alone"
       NOT EXISTS ${stage}${final}/share/mime/globs2)
expect("a staged installation writes nothing outside DESTDIR" NOT EXISTS ${final})
expect("a staged installation keeps the record of the real one" EXISTS ${record})
file(STRINGS ${record} recorded)
list(FIND recorded "${prefix}/bin/quorvel" at)
expect("a staged installation keeps the record of the real one" at GREATER -1)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage}
                        ${CMAKE_COMMAND} -DMANIFEST=${BUILD_DIR}/install_manifest.txt
                        -DQUORVEL_INSTALL_SOURCE=${SOURCE_DIR}/install -P ${SOURCE_DIR}/install/Uninstall.cmake
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
expect("uninstalling a staged installation removes it below DESTDIR"
       result EQUAL 0 AND NOT IS_SYMLINK ${stage}${final}/bin/quorvel
       AND NOT EXISTS ${stage}${final}/share/applications/quorvel.desktop
       AND NOT EXISTS ${stage}${final}/lib/quorvel)

file(REMOVE ${record})
if(EXISTS ${saved_record})
    file(COPY_FILE ${saved_record} ${record})
endif()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "installation check failed:\n  ${text}")
endif()
message(STATUS "installation laid out as expected in ${prefix} and ${stage}${final}")
