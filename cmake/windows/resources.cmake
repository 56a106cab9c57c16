# The Windows resources of a program: the icon, version information and a manifest
# (per-monitor DPI awareness, the UTF-8 code page, the current common controls). The
# version comes from the project's one version number.
function(nukaporu_windows_resources target description)
    set(NAME ${target})
    set(DESCRIPTION ${description})
    set(VERSION ${PROJECT_VERSION})
    set(VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    set(VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
    set(ICO ${NUKAPORU_ICO})
    set(MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/nukaporu.manifest.in ${MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/nukaporu.rc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    add_dependencies(${target} nukaporu_ico)
    # windres does not see that the icon and the manifest are part of the resource file.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
        OBJECT_DEPENDS "${NUKAPORU_ICO};${MANIFEST}")
endfunction()
