# A players' own stage list opened through the file picker, headless: the runner
# answers the picker, the list's first stage is played by its replay.
add_test(NAME run.custom_list_through_the_picker
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DSTAGE=$<TARGET_FILE:kororin-stage> -DBIN=${KORORIN_BIN}
          -DASSETS=${CMAKE_SOURCE_DIR}/assets -P ${CMAKE_CURRENT_LIST_DIR}/custom_pick.cmake)
set_tests_properties(run.custom_list_through_the_picker PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The game in a real window on an Xvfb display, ended from outside: the display
# lost, and SIGTERM after a storm of resizes. Skipped (code 77) without Xvfb.
foreach(mode display-lost quit-after-resizes)
  string(REPLACE "-" "_" name ${mode})
  add_test(NAME window.${name}
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_end.sh ${mode} $<TARGET_FILE:kororin> ${KORORIN_BIN}/Data.bin)
  set_tests_properties(window.${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 180)
endforeach()
