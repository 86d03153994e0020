# The texture sizes must match the table in docs/textures.md: the contact-sheet
# program exits 1 when one differs. It is built here when the content build has
# not already brought in tools/content/art.
if(NOT TARGET kororin-art-sheet)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/content/art ${CMAKE_BINARY_DIR}/art)
endif()
add_test(NAME art.texture_sizes_match_table
         COMMAND kororin-art-sheet ${CMAKE_BINARY_DIR}/art-contact-sheet.png)
