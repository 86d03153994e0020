# The real editor under the runner, driven by an input script from the title.
add_test(NAME run.editor_draw_save_play
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN}
          -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/draw-save-play.txt -P ${CMAKE_CURRENT_LIST_DIR}/editor_run.cmake)
set_tests_properties(run.editor_draw_save_play PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
