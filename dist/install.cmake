# cmake --install: the game, its data, the player's tools, the desktop entry, the
# AppStream metainfo, the icons and the manual pages, each in a component:
#   game  - the game in bin/ (games/ for Debian), its desktop files and manual
#   data  - Data.bin (and the game's font) in the data folder of the layout
#   tools - kororin-stage and kororin-run, for stage makers and tests
# cpack -G DEB makes one Debian package of each (scripts/deb.sh, in Debian's layout).
set(KORORIN_ID jp.kororin.kororin)
set(KORORIN_MAINTAINER "Kororin team <team@kororin.example>" CACHE STRING "the Debian packages' maintainer")
# Where the game's pages and the metainfo's screenshots (dist/screenshots/) are published.
set(KORORIN_HOMEPAGE "https://kororin.example/" CACHE STRING "the game's home page, ending in /")
option(KORORIN_SHIP_FONT "install the game's own font (the Debian packages depend on fonts-ipafont-gothic instead)" ON)
option(KORORIN_DEBIAN "install Debian's copyright and changelog files with each package" OFF)
# A package installs what it holds, not every program, test and benchmark of the build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ${KORORIN_DEBIAN})

install(TARGETS kororin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(TARGETS kororin-stage kororin-run RUNTIME DESTINATION ${KORORIN_INSTALL_TOOLDIR} COMPONENT tools)
install(FILES ${KORORIN_BIN}/Data.bin DESTINATION ${KORORIN_INSTALL_DATADIR} COMPONENT data)
if(KORORIN_SHIP_FONT AND KORORIN_FONT_FILES)
  install(FILES ${KORORIN_FONT_FILES} DESTINATION ${KORORIN_INSTALL_DATADIR}/fonts COMPONENT data)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${KORORIN_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${KORORIN_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${KORORIN_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${KORORIN_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT game
        FILES_MATCHING PATTERN "kororin.png" PATTERN "kororin.svg")

# Manual pages, compressed as Debian wants them (no name or time stamp in the gzip header).
set(KORORIN_MAN_PAGES)
foreach(page kororin.6 kororin-stage.1 kororin-run.1)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9nc '${CMAKE_CURRENT_LIST_DIR}/man/${page}' > '${out}'"
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/man/${page}
    VERBATIM)
  list(APPEND KORORIN_MAN_PAGES ${out})
endforeach()
add_custom_target(manpages ALL DEPENDS ${KORORIN_MAN_PAGES})
install(FILES ${CMAKE_BINARY_DIR}/man/kororin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/man/kororin-stage.1.gz ${CMAKE_BINARY_DIR}/man/kororin-run.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)

set(CPACK_PACKAGE_NAME kororin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kororin team")
set(CPACK_PACKAGE_CONTACT ${KORORIN_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data tools)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(KORORIN_DEB_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KORORIN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORORIN_HOMEPAGE})

set(CPACK_DEBIAN_GAME_PACKAGE_NAME kororin)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "kororin-data (= ${KORORIN_DEB_VERSION}), fonts-ipafont-gothic | fonts-japanese-gothic")
set(CPACK_COMPONENT_GAME_DESCRIPTION "2D platform game: Kororin's great adventure (ころりん大冒険)
The hero Kororin runs, jumps, stomps and shoots through side-scrolling tile
stages in four worlds, with a boss at the end of each, a challenge mode and
stages of the player's own. Played with the keyboard or a game controller;
the game's texts are Japanese.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME kororin-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION games)
set(CPACK_COMPONENT_DATA_DESCRIPTION "data for the platform game Kororin's great adventure
The pictures, sounds, music and stages of ころりん大冒険 (Kororin's great
adventure), a 2D platform game, in one archive.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME kororin-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_TOOLS_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "kororin-data (= ${KORORIN_DEB_VERSION})")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION "stage tools for the platform game Kororin's great adventure
kororin-stage compiles stage sources into stage files, turns stage files back
into sources, draws them as pictures and lists a folder's stages for the game
to open. kororin-run plays the game without a window, for testing stages with
scripted input and replays.")

# Each package's copyright and changelog, as Debian wants them, and what lintian
# is told to pass over (the reasons are in the file).
if(KORORIN_DEBIAN)
  set(changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
  add_custom_command(OUTPUT ${changelog}
    COMMAND sh -c "gzip -9nc '${CMAKE_BINARY_DIR}/debian/changelog' > '${changelog}'"
    DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog
    VERBATIM)
  add_custom_target(debian-changelog ALL DEPENDS ${changelog})
  foreach(component game data tools)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${changelog}
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME ${package} COMPONENT ${component})
  endforeach()
endif()
include(CPack)
