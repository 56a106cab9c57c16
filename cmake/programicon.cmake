# The program's icon, drawn from its SVG at build time into the sizes a window, a task bar
# and a file manager ask for; the window carries them on every platform (Qt reads PNG
# without plugins, SVG would need one). On Windows the same pictures make the .exe's icon.
find_program(NUKAPORU_RSVG_CONVERT rsvg-convert REQUIRED)
set(NUKAPORU_ICON_SVG ${PROJECT_SOURCE_DIR}/data/org.nukaporu.Nukaporu.svg)
set(NUKAPORU_ICON_SIZES 16 20 24 32 40 48 64 128 256)
set(NUKAPORU_ICON_DIR ${CMAKE_BINARY_DIR}/icon)

set(icon_pngs)
set(icon_qrc "<RCC><qresource prefix=\"/icon\">\n")
foreach(size IN LISTS NUKAPORU_ICON_SIZES)
    set(png ${NUKAPORU_ICON_DIR}/nukaporu-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${NUKAPORU_ICON_DIR}
        COMMAND ${NUKAPORU_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${NUKAPORU_ICON_SVG}
        DEPENDS ${NUKAPORU_ICON_SVG}
        COMMENT "Drawing the program's icon at ${size} pixels"
        VERBATIM)
    list(APPEND icon_pngs ${png})
    string(APPEND icon_qrc "  <file alias=\"nukaporu-${size}.png\">${png}</file>\n")
endforeach()
string(APPEND icon_qrc "</qresource></RCC>\n")
# Written only when it changes, so that a new configure run rebuilds nothing.
file(CONFIGURE OUTPUT ${NUKAPORU_ICON_DIR}/icon.qrc CONTENT "${icon_qrc}")

# The icon as a Windows .ico: the pictures as they are, PNG inside (Windows Vista and later).
if(WIN32)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    # Cached so that the programs' resource files, made in another folder, find it.
    set(NUKAPORU_ICO ${NUKAPORU_ICON_DIR}/nukaporu.ico CACHE INTERNAL "")
    add_custom_command(OUTPUT ${NUKAPORU_ICO}
        COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/windows/makeico.py ${NUKAPORU_ICO} ${icon_pngs}
        DEPENDS ${icon_pngs} ${CMAKE_SOURCE_DIR}/cmake/windows/makeico.py
        COMMENT "Putting the program's icon together as nukaporu.ico"
        VERBATIM)
    add_custom_target(nukaporu_ico DEPENDS ${NUKAPORU_ICO})
endif()
