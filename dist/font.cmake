# The game's own Japanese face, for machines that have none installed (a copied
# game folder, a bare system): IPAGothic from Debian's fonts-ipafont-gothic
# (scripts/install-deps.sh installs it), with its licence beside it in fonts/.
find_file(KORORIN_FONT ipag.ttf
  PATHS /usr/share/fonts/opentype/ipafont-gothic /usr/share/fonts/truetype/ipafont-gothic NO_DEFAULT_PATH)
set(KORORIN_FONT_LICENCE /usr/share/doc/fonts-ipafont-gothic/copyright)
set(KORORIN_FONT_FILES ${KORORIN_BIN}/fonts/ipag.ttf ${KORORIN_BIN}/fonts/ipag.copyright)
if(KORORIN_FONT AND EXISTS ${KORORIN_FONT_LICENCE})
  add_custom_command(OUTPUT ${KORORIN_FONT_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORORIN_BIN}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${KORORIN_FONT} ${KORORIN_BIN}/fonts/ipag.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${KORORIN_FONT_LICENCE} ${KORORIN_BIN}/fonts/ipag.copyright
    DEPENDS ${KORORIN_FONT} ${KORORIN_FONT_LICENCE}
    COMMENT "Copying the game's font (IPAGothic) and its licence"
    VERBATIM)
  add_custom_target(font ALL DEPENDS ${KORORIN_FONT_FILES})
else()
  message(WARNING "fonts-ipafont-gothic is not installed: the game has no font of its own for machines without one")
  set(KORORIN_FONT_FILES "")
endif()
