cmake_minimum_required(VERSION 3.25)

# Installs the build into a scratch root as a package would (prefix /usr) and checks the
# desktop entry, icon and AppStream metadata there: with the validators, and with the links
# between them that the validators do not follow.

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

function(require_program var name)
    find_program(${var} ${name})
    if(NOT ${var})
        fail("${name} is not installed (bash scripts/setup.sh --test installs it)")
    endif()
endfunction()

require_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
require_program(APPSTREAMCLI appstreamcli)
require_program(XMLLINT xmllint)
require_program(UPDATE_MIME_DATABASE update-mime-database)

set(root ${WORK_DIR}/root)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    fail("cmake --install failed:\n${out}${err}")
endif()

set(app org.nukaporu.Nukaporu)
set(usr ${root}/usr)
set(desktop ${usr}/share/applications/${app}.desktop)
set(metainfo ${usr}/share/metainfo/${app}.metainfo.xml)
foreach(path bin/nukaporu share/applications/${app}.desktop share/metainfo/${app}.metainfo.xml
             share/icons/hicolor/scalable/apps/${app}.svg share/doc/nukaporu/copyright
             share/man/man1/nukaporu.1 bin/nukaporu-web share/man/man1/nukaporu-web.1
             lib/systemd/system/nukaporu-web.service lib/systemd/system/nukaporu-web@.service
             share/doc/nukaporu-web/examples/nukaporu-web.nginx.conf
             share/doc/nukaporu-web/examples/nukaporu-web.conf share/mime/packages/${app}.xml)
    if(NOT EXISTS ${usr}/${path})
        fail("not installed: /usr/${path}")
    endif()
endforeach()

# The web edition's service: a passing user of its own, this machine only until configured,
# the settings file, room for many connections, the installed program, and a place in the
# normal boot once enabled; its template runs one instance a port for a proxy.
file(READ ${usr}/lib/systemd/system/nukaporu-web.service unit)
foreach(line "DynamicUser=yes" "Environment=NUKAPORU_WEB_LISTEN=127.0.0.1:8470"
             "EnvironmentFile=-/etc/nukaporu-web.conf" "LimitNOFILE=65536" "MemoryMax=2G"
             "ExecStart=/usr/bin/nukaporu-web"
             "WantedBy=multi-user.target" "Documentation=man:nukaporu-web(1)")
    string(FIND "\n${unit}" "\n${line}\n" at)
    if(at LESS 0)
        fail("nukaporu-web.service lacks the line '${line}':\n${unit}")
    endif()
endforeach()
file(READ ${usr}/lib/systemd/system/nukaporu-web@.service unit)
foreach(line "DynamicUser=yes" "EnvironmentFile=-/etc/nukaporu-web.conf" "LimitNOFILE=65536"
             "MemoryMax=2G" "ExecStart=/usr/bin/nukaporu-web --listen 127.0.0.1:%i"
             "Environment=NUKAPORU_WEB_CONNECTIONS_PER_ADDRESS=0" "WantedBy=multi-user.target")
    string(FIND "\n${unit}" "\n${line}\n" at)
    if(at LESS 0)
        fail("nukaporu-web@.service lacks the line '${line}':\n${unit}")
    endif()
endforeach()
# Its manual page: warnings of groff (unknown requests, bad escapes) count as faults.
find_program(GROFF groff)
if(GROFF)
    execute_process(COMMAND ${GROFF} -k -man -ww -z -Tutf8 ${usr}/share/man/man1/nukaporu-web.1
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
        fail("groff finds faults in nukaporu-web.1:\n${out}${err}")
    endif()
endif()

# desktop-file-validate exits 0 on warnings and hints: any output counts as a failure.
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    fail("desktop-file-validate (exit ${code}):\n${out}${err}")
endif()

# validate fails on warnings and errors; validate-tree also checks that the launchable names a
# desktop entry that is installed beside the metadata. Of the hints (I:) only those on
# capital letters are let through, as Japanese text has none; the others name real gaps, such
# as a missing content rating.
set(harmless_hints summary-first-word-not-capitalized description-first-word-not-capitalized)
foreach(args "validate;${metainfo}" "validate-tree;${root}")
    list(GET args 0 verb)
    execute_process(COMMAND ${APPSTREAMCLI} ${args} --no-net
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT code EQUAL 0)
        fail("appstreamcli ${verb} --no-net (exit ${code}):\n${out}${err}")
    endif()
    string(REGEX MATCHALL "I: [^ \n]+ [a-z0-9-]+" hints "${out}")
    foreach(hint IN LISTS hints)
        string(REGEX REPLACE ".* " "" tag "${hint}")
        if(NOT tag IN_LIST harmless_hints)
            fail("appstreamcli ${verb} --no-net hints at a gap:\n${out}")
        endif()
    endforeach()
endforeach()

# The menu starts Exec and shows Icon: both must name installed files.
file(STRINGS ${desktop} lines ENCODING UTF-8)
set(exec "")
set(icon "")
foreach(line IN LISTS lines)
    if(line MATCHES "^Exec=([^ ]+)")
        set(exec ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Icon=(.+)$")
        set(icon ${CMAKE_MATCH_1})
    endif()
endforeach()
if(NOT exec STREQUAL "nukaporu")
    fail("the desktop entry starts '${exec}', not the installed program nukaporu")
endif()
set(svg ${usr}/share/icons/hicolor/scalable/apps/${icon}.svg)
if(icon STREQUAL "" OR NOT EXISTS ${svg})
    fail("the desktop entry's Icon '${icon}' is not an installed scalable icon")
endif()

# A sheet file opens in the program: the desktop entry takes a file and claims the type the
# installed MIME package defines, for the files named *.nukaporu (as the window saves them).
set(mime_type "")
set(takes_file FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^MimeType=(.+);$")
        set(mime_type ${CMAKE_MATCH_1})
    elseif(line MATCHES "^Exec=nukaporu %[fF]$")
        set(takes_file TRUE)
    endif()
endforeach()
if(NOT mime_type STREQUAL "application/x-nukaporu" OR NOT takes_file)
    fail("the desktop entry does not open application/x-nukaporu files with 'nukaporu %f'")
endif()
execute_process(COMMAND ${UPDATE_MIME_DATABASE} -V ${usr}/share/mime
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR "${err}" MATCHES "[Ee]rror|[Ww]arning")
    fail("update-mime-database (exit ${code}):\n${out}${err}")
endif()
file(STRINGS ${usr}/share/mime/globs2 globs)
if(NOT "50:${mime_type}:*.nukaporu" IN_LIST globs)
    fail("the MIME database built from the package has no *.nukaporu for ${mime_type}:\n${globs}")
endif()
if(NOT EXISTS ${usr}/share/mime/application/x-nukaporu.xml)
    fail("the MIME database built from the package lacks application/x-nukaporu")
endif()
execute_process(COMMAND ${XMLLINT} --xpath "string(/component/provides/mediatype)" ${metainfo}
                OUTPUT_VARIABLE mediatype OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT mediatype STREQUAL mime_type)
    fail("the metadata provides the media type '${mediatype}', the desktop entry '${mime_type}'")
endif()

# A broken SVG shows as a blank icon; the validators never open it.
execute_process(COMMAND ${XMLLINT} --noout --xpath "string(/*[local-name()='svg']/@viewBox)" ${svg}
                RESULT_VARIABLE code OUTPUT_VARIABLE viewbox ERROR_VARIABLE err
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT code EQUAL 0 OR NOT viewbox MATCHES "^0 0 ([0-9.]+) ([0-9.]+)$"
   OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    fail("the icon is not an SVG with a square viewBox (got '${viewbox}'):\n${err}")
endif()

execute_process(COMMAND ${XMLLINT} --xpath "string(/component/provides/binary)" ${metainfo}
                OUTPUT_VARIABLE binary OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT binary STREQUAL exec)
    fail("the metadata provides the binary '${binary}', the desktop entry starts '${exec}'")
endif()

# The metadata names the licence by its SPDX id; LICENSE opens with its full name.
execute_process(COMMAND ${XMLLINT} --xpath "string(/component/project_license)" ${metainfo}
                OUTPUT_VARIABLE project_license OUTPUT_STRIP_TRAILING_WHITESPACE)
file(STRINGS ${LICENSE_FILE} licence_title LIMIT_COUNT 1)
if(project_license STREQUAL "" OR NOT licence_title STREQUAL "${project_license} License")
    fail("the metadata's project_license '${project_license}' does not match LICENSE, which "
         "opens with '${licence_title}'")
endif()

file(READ ${usr}/share/doc/nukaporu/copyright installed_licence)
file(READ ${LICENSE_FILE} licence)
if(NOT installed_licence STREQUAL licence)
    fail("/usr/share/doc/nukaporu/copyright is not the project's LICENSE")
endif()
