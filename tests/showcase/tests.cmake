# The test stages of assets/stages/test, each cleared by its replay: the stage
# is compiled by the stage tool first (a fixture), then played by the runner.
set(SHOWCASE_STAGES ${CMAKE_SOURCE_DIR}/assets/stages/test)
set(SHOWCASE_REPLAYS ${CMAKE_CURRENT_LIST_DIR})

function(showcase_clear stage replay)
  set(compiled ${CMAKE_CURRENT_BINARY_DIR}/showcase-${stage}.krdbsd)
  add_test(NAME showcase.${stage}.compile
    COMMAND kororin-stage compile ${SHOWCASE_STAGES}/${stage}.txt ${compiled})
  set_tests_properties(showcase.${stage}.compile PROPERTIES FIXTURES_SETUP showcase.${stage})
  add_test(NAME showcase.${stage}
    COMMAND kororin-run --dir ${KORORIN_BIN} --stage ${compiled}
            --input ${SHOWCASE_REPLAYS}/${replay} --expect clear)
  set_tests_properties(showcase.${stage} PROPERTIES FIXTURES_REQUIRED showcase.${stage}
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

showcase_clear(World1 hill-and-pipe.txt)
showcase_clear(World2 hill-and-pipe.txt)
showcase_clear(World3 hill-and-pipe-on-ice.txt)
showcase_clear(World4 hill-and-pipe.txt)
