cmake_minimum_required(VERSION 3.25)

# Builds the .deb with cpack and checks its control fields and contents. Depends must name
# exactly the packages the program needs at run time: those of the libraries the binary links
# (as dpkg-shlibdeps finds them, at least at its versions) and those of the files Qt and the
# sheet load while it runs (platform and print plugins, Qt's Japanese translation, the fonts).

function(fail message)
    message(FATAL_ERROR "${message}")
endfunction()

function(run out_var)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0)
        list(JOIN ARGN " " command)
        fail("${command} failed (exit ${code}):\n${out}\n${err}")
    endif()
    set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The package (without architecture) that holds an installed file.
function(owner_of path out_var)
    run(out dpkg-query -S ${path})
    string(REGEX MATCH "^[^:,]+" name "${out}")
    set(${out_var} ${name} PARENT_SCOPE)
endfunction()

find_program(SHLIBDEPS dpkg-shlibdeps)
if(NOT SHLIBDEPS)
    fail("dpkg-shlibdeps is not installed (Debian package dpkg-dev)")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
run(out cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
run(arch dpkg --print-architecture)
set(deb ${WORK_DIR}/nukaporu_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
    file(GLOB made ${WORK_DIR}/*.deb)
    fail("cpack made '${made}', not ${deb}")
endif()

foreach(field_value "Package=nukaporu" "Version=${VERSION}" "Architecture=${arch}"
                    "Section=education")
    string(REPLACE "=" ";" pair ${field_value})
    list(GET pair 0 field)
    list(GET pair 1 expected)
    run(value dpkg-deb --field ${deb} ${field})
    if(NOT value STREQUAL expected)
        fail("${field} is '${value}', expected '${expected}'")
    endif()
endforeach()
run(maintainer dpkg-deb --field ${deb} Maintainer)
if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
    fail("Maintainer '${maintainer}' is not 'Name <address>'")
endif()

run(listing dpkg-deb --contents ${deb})
string(REGEX MATCHALL "\\./[^\n]*" paths "${listing}")
foreach(path ./usr/bin/nukaporu ./usr/bin/nukaporu-web ./usr/lib/systemd/system/nukaporu-web.service
             ./usr/share/man/man1/nukaporu-web.1 ./usr/share/applications/org.nukaporu.Nukaporu.desktop
             ./usr/share/icons/hicolor/scalable/apps/org.nukaporu.Nukaporu.svg
             ./usr/share/metainfo/org.nukaporu.Nukaporu.metainfo.xml
             ./usr/share/mime/packages/org.nukaporu.Nukaporu.xml
             ./usr/share/doc/nukaporu/copyright ./usr/share/man/man1/nukaporu.1)
    if(NOT path IN_LIST paths)
        fail("the package lacks ${path}:\n${listing}")
    endif()
endforeach()
foreach(path IN LISTS paths)
    if(NOT path STREQUAL "./" AND NOT path MATCHES "^\\./usr/")
        fail("the package installs ${path} outside /usr")
    endif()
endforeach()

# Depends as name -> lower bound ("" when unversioned).
run(depends dpkg-deb --field ${deb} Depends)
string(REPLACE ", " ";" depends "${depends}")
set(declared "")
foreach(item IN LISTS depends)
    if(NOT item MATCHES "^([a-z0-9.+-]+)( \\(>= ([^)]+)\\))?$")
        fail("Depends item '${item}' is not 'name' or 'name (>= version)'")
    endif()
    list(APPEND declared ${CMAKE_MATCH_1})
    set(bound_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
endforeach()

# dpkg-shlibdeps wants the binary inside debian/<package>/ beside a debian/control.
set(tree ${WORK_DIR}/shlibs)
file(WRITE ${tree}/debian/control "Source: nukaporu\n\nPackage: nukaporu\nArchitecture: any\n")
run(out dpkg-deb --extract ${deb} ${tree}/debian/nukaporu)
execute_process(COMMAND ${SHLIBDEPS} -O debian/nukaporu/usr/bin/nukaporu
                        debian/nukaporu/usr/bin/nukaporu-web
                WORKING_DIRECTORY ${tree} RESULT_VARIABLE code
                OUTPUT_VARIABLE shlibs ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT code EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=(.+)$")
    fail("dpkg-shlibdeps failed (exit ${code}):\n${shlibs}\n${err}")
endif()
string(REPLACE ", " ";" linked "${CMAKE_MATCH_1}")
set(needed "")
foreach(item IN LISTS linked)
    if(NOT item MATCHES "^([a-z0-9.+-]+)( \\(>= ([^)]+)\\))?$")
        fail("unexpected dpkg-shlibdeps item '${item}'")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(bound "${CMAKE_MATCH_3}")
    list(APPEND needed ${name})
    if(NOT name IN_LIST declared)
        fail("the binary links a library of ${name}, which Depends does not name")
    endif()
    if(NOT bound STREQUAL "")
        execute_process(COMMAND dpkg --compare-versions "${bound_${name}}" ge "${bound}"
                        RESULT_VARIABLE older)
        if(bound_${name} STREQUAL "" OR NOT older EQUAL 0)
            fail("Depends has ${name} '${bound_${name}}', the binary needs (>= ${bound})")
        endif()
    endif()
endforeach()

# Files loaded at run time rather than linked.
run(multiarch dpkg-architecture -qDEB_HOST_MULTIARCH)
set(qt_plugins /usr/lib/${multiarch}/qt6/plugins)
foreach(file ${qt_plugins}/platforms/libqxcb.so ${qt_plugins}/printsupport/libcupsprintersupport.so
             /usr/share/qt6/translations/qtbase_ja.qm)
    if(NOT EXISTS ${file})
        fail("${file} is missing on this machine (bash scripts/setup.sh installs it)")
    endif()
    owner_of(${file} name)
    list(APPEND needed ${name})
    if(NOT name IN_LIST declared)
        fail("${file} comes from ${name}, which Depends does not name")
    endif()
endforeach()
foreach(family IPAGothic IPAMincho IPAPGothic IPAPMincho)
    run(match fc-match --format "%{family[0]}|%{file}" ${family})
    string(REPLACE "|" ";" match "${match}")
    list(GET match 0 found)
    list(GET match 1 font)
    if(NOT found STREQUAL family)
        fail("the font ${family} is not installed on this machine (fc-match gives ${found})")
    endif()
    file(REAL_PATH ${font} font)
    owner_of(${font} name)
    list(APPEND needed ${name})
    if(NOT name IN_LIST declared)
        fail("the font ${family} comes from ${name}, which Depends does not name")
    endif()
endforeach()

foreach(name IN LISTS declared)
    if(NOT name IN_LIST needed)
        fail("Depends names ${name}, which nothing in the program needs")
    endif()
endforeach()
