# cmake --install: the game and its player tools in bin/, Data.bin in
# share/kororin/ (where an installed game looks, beside its bin/), the desktop
# entry, the AppStream metainfo and the icons. cpack -G DEB makes a Debian package of the same.
include(GNUInstallDirs)
set(KORORIN_ID jp.kororin.kororin)

install(TARGETS kororin kororin-run kororin-stage RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KORORIN_BIN}/Data.bin DESTINATION ${CMAKE_INSTALL_DATADIR}/kororin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${KORORIN_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${KORORIN_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "kororin.png")

set(CPACK_PACKAGE_NAME kororin)
set(CPACK_PACKAGE_VERSION 1.03)
set(CPACK_PACKAGE_VENDOR "Kororin team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D platform game: Kororin's great adventure (ころりん大冒険)")
set(CPACK_PACKAGE_DESCRIPTION
    "The hero Kororin runs, jumps, stomps and shoots through side-scrolling tile stages in four worlds, with bosses, a challenge mode and players' own stages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kororin team <kororin@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
include(CPack)
