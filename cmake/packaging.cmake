# Desktop integration (menu entry, icon, AppStream metadata, licence) and the Debian package.
# The program itself is installed by src/CMakeLists.txt.

set(NUKAPORU_APP_ID org.nukaporu.Nukaporu)
set(NUKAPORU_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The sheet files' type, application/x-nukaporu, so that a double click opens one; Debian's
# shared-mime-info and desktop-file-utils update their caches when the package is installed.
install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${NUKAPORU_APP_ID}.xml)
install(FILES ${NUKAPORU_DATA_DIR}/nukaporu.1 ${NUKAPORU_DATA_DIR}/nukaporu-web.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The web edition's service, off until the administrator enables it. Under /usr, where
# Debian 12's systemd reads the units packages ship.
install(FILES ${NUKAPORU_DATA_DIR}/nukaporu-web.service
        DESTINATION lib/systemd/system)
# Debian looks for a package's licence under this name.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME copyright)

# Run-time packages, named by hand so that the package also pulls in what the binary does not
# link but the program needs: the CUPS print plugin (in libqt6printsupport6), the xcb platform
# plugin (in libqt6gui6), the IPA fonts of the default sheet and Qt's Japanese translations of
# its print and font dialogs; and the HTTP server library of nukaporu-web. scripts/package-test.sh checks this list against the libraries the
# installed binary links.
set(NUKAPORU_DEB_DEPENDS
    "libc6 (>= 2.34)"
    "libgcc-s1 (>= 3.0)"
    "libstdc++6 (>= 12)"
    "libqt6core6 (>= 6.4.0)"
    "libqt6gui6 (>= 6.4.0)"
    "libqt6widgets6 (>= 6.4.0)"
    "libqt6printsupport6 (>= 6.4.0)"
    "libcups2 (>= 2.4)"
    "libcpp-httplib0.11 (>= 0.11.4+ds)"
    "fonts-ipafont-gothic"
    "fonts-ipafont-mincho"
    "qt6-translations-l10n"
)
list(JOIN NUKAPORU_DEB_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nukaporu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ヌカポル developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "printable arithmetic worksheets for Japanese primary school years 1 to 3")
set(CPACK_PACKAGE_DESCRIPTION
    "ヌカポル makes arithmetic worksheets for the first three years of Japanese primary school.
It offers 68 kinds of problem; each press of its 問題作成 button draws 200 fresh random
problems with their answers. The sheet is shown at half size in a preview window and printed
on the system printer, with or without the answers. All its text is Japanese.")
set(CPACK_PACKAGE_CONTACT "The ヌカポル developers <developers@nukaporu.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
