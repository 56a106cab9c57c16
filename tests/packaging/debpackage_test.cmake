cmake_minimum_required(VERSION 3.25)

# Builds the two .debs with cpack and checks each one's control fields and contents. Each
# package's Depends must name exactly the packages its program needs at run time: those of
# the libraries its binary links (as dpkg-shlibdeps finds them, at least at its versions) and
# those of the files Qt and the sheet load while it runs (platform and print plugins, Qt's
# Japanese translation, the fonts). The web package must reach no widgets and no CUPS, and
# the two packages together must hold every file the build installs.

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

# A Depends-style list as names, each with its lower bound in bound_<name> ("" when none).
macro(parse_depends text names_var what)
    string(REPLACE ", " ";" items "${text}")
    set(${names_var} "")
    foreach(item IN LISTS items)
        if(NOT item MATCHES "^([a-z0-9.+-]+)( \\(>= ([^)]+)\\))?$")
            fail("${what} item '${item}' is not 'name' or 'name (>= version)'")
        endif()
        list(APPEND ${names_var} ${CMAKE_MATCH_1})
        set(${what}_bound_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
    endforeach()
endmacro()

find_program(SHLIBDEPS dpkg-shlibdeps)
if(NOT SHLIBDEPS)
    fail("dpkg-shlibdeps is not installed (Debian package dpkg-dev)")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
run(out cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR})
run(arch dpkg --print-architecture)
run(multiarch dpkg-architecture -qDEB_HOST_MULTIARCH)
set(qt_plugins /usr/lib/${multiarch}/qt6/plugins)
file(GLOB made ${WORK_DIR}/*.deb)
list(LENGTH made count)
if(NOT count EQUAL 2)
    fail("cpack made '${made}', not the two packages nukaporu and nukaporu-web")
endif()

set(packaged "")

# check_package(NAME BINARY PATHS ... LOADS ... FORBIDDEN ...)
function(check_package package binary)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "PATHS;LOADS;FORBIDDEN")
    set(deb ${WORK_DIR}/${package}_${VERSION}_${arch}.deb)
    if(NOT EXISTS ${deb})
        fail("cpack made '${made}', not ${deb}")
    endif()

    foreach(field_value "Package=${package}" "Version=${VERSION}" "Architecture=${arch}"
                        "Section=education")
        string(REPLACE "=" ";" pair ${field_value})
        list(GET pair 0 field)
        list(GET pair 1 expected)
        run(value dpkg-deb --field ${deb} ${field})
        if(NOT value STREQUAL expected)
            fail("${package}: ${field} is '${value}', expected '${expected}'")
        endif()
    endforeach()
    run(maintainer dpkg-deb --field ${deb} Maintainer)
    if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
        fail("${package}: Maintainer '${maintainer}' is not 'Name <address>'")
    endif()
    # A summary of its own, not CPack's default nor the other package's.
    run(description dpkg-deb --field ${deb} Description)
    string(REGEX MATCH "^[^\n]*" summary "${description}")
    if(summary MATCHES "CMake" OR summary STREQUAL "")
        fail("${package}: the summary is '${summary}'")
    endif()
    set_property(GLOBAL APPEND PROPERTY summaries "${summary}")

    run(listing dpkg-deb --contents ${deb})
    string(REGEX MATCHALL "\\./[^\n]*" paths "${listing}")
    foreach(path IN LISTS arg_PATHS ITEMS ./usr/bin/${binary} ./usr/share/doc/${package}/copyright)
        if(NOT path IN_LIST paths)
            fail("${package} lacks ${path}:\n${listing}")
        endif()
    endforeach()
    foreach(path IN LISTS paths)
        if(NOT path STREQUAL "./" AND NOT path MATCHES "^\\./usr/")
            fail("${package} installs ${path} outside /usr")
        endif()
        if(NOT path MATCHES "/$")
            set_property(GLOBAL APPEND PROPERTY packaged_files ${path})
        endif()
    endforeach()

    run(depends dpkg-deb --field ${deb} Depends)
    parse_depends("${depends}" declared declared)

    # dpkg-shlibdeps wants the binary inside debian/<package>/ beside a debian/control.
    set(tree ${WORK_DIR}/shlibs-${package})
    file(WRITE ${tree}/debian/control
         "Source: nukaporu\n\nPackage: ${package}\nArchitecture: any\n")
    run(out dpkg-deb --extract ${deb} ${tree}/debian/${package})
    execute_process(COMMAND ${SHLIBDEPS} -O debian/${package}/usr/bin/${binary}
                    WORKING_DIRECTORY ${tree} RESULT_VARIABLE code
                    OUTPUT_VARIABLE shlibs ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT code EQUAL 0 OR NOT shlibs MATCHES "^shlibs:Depends=(.+)$")
        fail("dpkg-shlibdeps failed on ${binary} (exit ${code}):\n${shlibs}\n${err}")
    endif()
    parse_depends("${CMAKE_MATCH_1}" linked linked)
    set(needed "")
    foreach(name IN LISTS linked)
        list(APPEND needed ${name})
        if(NOT name IN_LIST declared)
            fail("${binary} links a library of ${name}, which ${package}'s Depends does not name")
        endif()
        set(bound "${linked_bound_${name}}")
        if(NOT bound STREQUAL "")
            execute_process(COMMAND dpkg --compare-versions "${declared_bound_${name}}" ge
                                    "${bound}" RESULT_VARIABLE older)
            if(declared_bound_${name} STREQUAL "" OR NOT older EQUAL 0)
                fail("${package}'s Depends has ${name} '${declared_bound_${name}}', "
                     "${binary} needs (>= ${bound})")
            endif()
        endif()
    endforeach()

    # Files loaded at run time rather than linked.
    foreach(file IN LISTS arg_LOADS)
        if(NOT EXISTS ${file})
            fail("${file} is missing on this machine (bash scripts/setup.sh installs it)")
        endif()
        owner_of(${file} name)
        list(APPEND needed ${name})
        if(NOT name IN_LIST declared)
            fail("${file} comes from ${name}, which ${package}'s Depends does not name")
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
            fail("the font ${family} comes from ${name}, which ${package}'s Depends does not name")
        endif()
    endforeach()

    foreach(name IN LISTS declared)
        if(NOT name IN_LIST needed)
            fail("${package}'s Depends names ${name}, which nothing in ${binary} needs")
        endif()
    endforeach()

    # What installing it pulls in, all the way down: none of the packages it must not reach.
    if(arg_FORBIDDEN)
        run(closure apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts
                    --no-breaks --no-replaces --no-enhances --installed ${declared})
        string(REGEX MATCHALL "(^|\n)[a-z0-9.+-]+" reached "${closure}")
        string(REPLACE "\n" "" reached "${reached}")
        foreach(name IN LISTS arg_FORBIDDEN)
            if(name IN_LIST reached)
                fail("installing ${package} pulls in ${name}")
            endif()
        endforeach()
    endif()
endfunction()

check_package(nukaporu nukaporu
    PATHS ./usr/share/applications/org.nukaporu.Nukaporu.desktop
          ./usr/share/icons/hicolor/scalable/apps/org.nukaporu.Nukaporu.svg
          ./usr/share/metainfo/org.nukaporu.Nukaporu.metainfo.xml
          ./usr/share/mime/packages/org.nukaporu.Nukaporu.xml ./usr/share/man/man1/nukaporu.1
    LOADS ${qt_plugins}/platforms/libqxcb.so ${qt_plugins}/printsupport/libcupsprintersupport.so
          /usr/share/qt6/translations/qtbase_ja.qm)
check_package(nukaporu-web nukaporu-web
    PATHS ./usr/lib/systemd/system/nukaporu-web.service
          ./usr/lib/systemd/system/nukaporu-web@.service ./usr/share/man/man1/nukaporu-web.1
    LOADS ${qt_plugins}/platforms/libqoffscreen.so
    FORBIDDEN libqt6widgets6 libqt6printsupport6 libcups2 qt6-translations-l10n)

get_property(summaries GLOBAL PROPERTY summaries)
list(REMOVE_DUPLICATES summaries)
list(LENGTH summaries count)
if(NOT count EQUAL 2)
    fail("the two packages share one summary: ${summaries}")
endif()

# Every file the build installs is in one package or the other: an install rule without its
# package's component would be left out of both.
set(root ${WORK_DIR}/root)
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    fail("cmake --install failed:\n${out}${err}")
endif()
get_property(packaged GLOBAL PROPERTY packaged_files)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
foreach(path IN LISTS installed)
    if(NOT "./${path}" IN_LIST packaged)
        fail("/${path} is installed by the build but is in neither package")
    endif()
endforeach()
