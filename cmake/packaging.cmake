# Two Debian packages from one build, each with only what it needs: nukaporu (the desktop
# program and its command line) and nukaporu-web (the server for a school's browsers, which
# needs neither widgets nor the printing system). Every file installed names its package's
# component; tests/packaging checks that the two packages hold every file the build installs.

set(NUKAPORU_APP_ID org.nukaporu.Nukaporu)
set(NUKAPORU_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
# The sheet files' type, application/x-nukaporu, so that a double click opens one; Debian's
# shared-mime-info and desktop-file-utils update their caches when the package is installed.
install(FILES ${NUKAPORU_DATA_DIR}/${NUKAPORU_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${NUKAPORU_APP_ID}.xml COMPONENT desktop)
install(FILES ${NUKAPORU_DATA_DIR}/nukaporu.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT desktop)
install(FILES ${NUKAPORU_DATA_DIR}/nukaporu-web.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT web)
# The web edition's service, off until the administrator enables it. Under /usr, where
# Debian 12's systemd reads the units packages ship.
install(FILES ${NUKAPORU_DATA_DIR}/nukaporu-web.service ${NUKAPORU_DATA_DIR}/nukaporu-web@.service
        DESTINATION lib/systemd/system COMPONENT web)
# Examples for a school's deployment: the settings file the units read, and nginx in front
# of three instances.
install(FILES ${NUKAPORU_DATA_DIR}/nukaporu-web.conf ${NUKAPORU_DATA_DIR}/nukaporu-web.nginx.conf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nukaporu-web/examples COMPONENT web)
# Debian looks for a package's licence under this name, in each package's own folder.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nukaporu
        RENAME copyright COMPONENT desktop)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/nukaporu-web
        RENAME copyright COMPONENT web)

# Run-time packages, named by hand so that a package also pulls in what its binary does not
# link but the program needs: the xcb and offscreen platform plugins (in libqt6gui6), the
# CUPS print plugin (in libqt6printsupport6), the IPA fonts of the default sheet and Qt's
# Japanese translations of the desktop's print and font dialogs; libqrencode4 for the QR code. tests/packaging checks each
# list against the libraries its installed binary links and the files it loads.
set(NUKAPORU_DEB_COMMON_DEPENDS
    "libc6 (>= 2.34)"
    "libgcc-s1 (>= 3.0)"
    "libstdc++6 (>= 12)"
    "libqt6core6 (>= 6.4.0)"
    "libqt6gui6 (>= 6.4.0)"
    "libqrencode4 (>= 4.1.1)"
    "fonts-ipafont-gothic"
    "fonts-ipafont-mincho"
)
set(NUKAPORU_DEB_DESKTOP_DEPENDS
    ${NUKAPORU_DEB_COMMON_DEPENDS}
    "libqt6widgets6 (>= 6.4.0)"
    "libqt6printsupport6 (>= 6.4.0)"
    "libcups2 (>= 2.4)"
    "qt6-translations-l10n"
)
set(NUKAPORU_DEB_WEB_DEPENDS
    ${NUKAPORU_DEB_COMMON_DEPENDS}
    "libmicrohttpd12 (>= 0.9.75-2)"
)
list(JOIN NUKAPORU_DEB_DESKTOP_DEPENDS ", " CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS)
list(JOIN NUKAPORU_DEB_WEB_DEPENDS ", " CPACK_DEBIAN_WEB_PACKAGE_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nukaporu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ヌカポル developers")
set(CPACK_PACKAGE_CONTACT "The ヌカポル developers <developers@nukaporu.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL desktop web)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Each description's first line is its package's summary. CPack puts one summary for every
# package before each description unless that summary is its own default, so it is set so.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME nukaporu)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_SECTION education)
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION
    "printable arithmetic worksheets for Japanese primary school years 1 to 3
ヌカポル makes arithmetic worksheets for the first three years of Japanese primary school.
It offers 68 kinds of problem; each press of its 問題作成 button draws 200 fresh random
problems with their answers. The sheet is shown at half size in a preview window and printed
on the system printer, with or without the answers. All its text is Japanese.
This package holds the desktop program and its command line, which writes the same sheets
as PDF files without a window.")
set(CPACK_DEBIAN_WEB_PACKAGE_NAME nukaporu-web)
set(CPACK_DEBIAN_WEB_PACKAGE_SECTION education)
set(CPACK_DEBIAN_WEB_DESCRIPTION
    "arithmetic worksheets for years 1 to 3, served to any browser at school
nukaporu-web serves the worksheets of ヌカポル to tablets, Chromebooks and PCs on a
school's network: a browser chooses the year, the kind and the layout, sees the sheet and
takes it as a PDF, alone or as a class set with answer pages. It keeps nothing between
requests. The package holds the server, its systemd unit (not started until enabled) and
its manual page; it needs no display, no widgets and no printing system.")

include(CPack)
