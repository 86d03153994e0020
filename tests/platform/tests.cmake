# A players' own stage list opened through the file picker, headless: the runner
# answers the picker, the list's first stage is played by its replay.
add_test(NAME run.custom_list_through_the_picker
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DSTAGE=$<TARGET_FILE:kororin-stage> -DBIN=${KORORIN_BIN}
          -DASSETS=${CMAKE_SOURCE_DIR}/assets -P ${CMAKE_CURRENT_LIST_DIR}/custom_pick.cmake)
set_tests_properties(run.custom_list_through_the_picker PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
