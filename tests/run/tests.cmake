# The headless runner end to end: the whole game from start-up, and every
# shipped stage replay, which must still clear its stage with its pinned checksums.
add_test(NAME run.startup_to_title
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN}
          -P ${CMAKE_CURRENT_LIST_DIR}/startup.cmake)
set_tests_properties(run.startup_to_title PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

file(GLOB KORORIN_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/replays/*.txt)
foreach(replay ${KORORIN_REPLAYS})
  get_filename_component(stage ${replay} NAME_WE)
  # A challenge lasts seconds, so its checksums are pinned every second.
  if(stage MATCHES "^Odai")
    set(stagePath "Data\\Odai\\${stage}.krdbsd")
    set(every 60)
  else()
    set(stagePath "Data\\Map\\${stage}.krdbsd")
    set(every 600)
  endif()
  get_filename_component(replayDir ${replay} DIRECTORY)
  add_test(NAME replay.${stage}
    COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN} -DSTAGE_PATH=${stagePath} -DEVERY=${every}
            -DREPLAY=${replay} -DPINS=${replayDir}/${stage}.sums -P ${CMAKE_CURRENT_LIST_DIR}/replay.cmake)
  set_tests_properties(replay.${stage} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()

if(EXISTS ${CMAKE_SOURCE_DIR}/assets/replays/Stage11.txt)
  add_test(NAME run.whole_loop_first_stage
    COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN}
            -DREPLAY=${CMAKE_SOURCE_DIR}/assets/replays/Stage11.txt -P ${CMAKE_CURRENT_LIST_DIR}/loop.cmake)
  set_tests_properties(run.whole_loop_first_stage PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()

add_test(NAME run.game_command_line
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:kororin> -DBIN=${KORORIN_BIN} -P ${CMAKE_CURRENT_LIST_DIR}/cli.cmake)

add_test(NAME run.installed_runner_keeps_off_the_players_saves
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN} -DDATADIR=${KORORIN_INSTALL_DATADIR}
          -P ${CMAKE_CURRENT_LIST_DIR}/installed_runner.cmake)
set_tests_properties(run.installed_runner_keeps_off_the_players_saves PROPERTIES
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME run.damaged_or_missing_data_bin
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN}
          -P ${CMAKE_CURRENT_LIST_DIR}/bad_data.cmake)
set_tests_properties(run.damaged_or_missing_data_bin PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME run.fatal_end_after_loading
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN}
          -P ${CMAKE_CURRENT_LIST_DIR}/fatal_end.cmake)
set_tests_properties(run.fatal_end_after_loading PROPERTIES TIMEOUT 60
                     ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME run.design_finds_a_route
  COMMAND ${CMAKE_COMMAND} -DDESIGN=$<TARGET_FILE:kororin-design> -DSTAGE=$<TARGET_FILE:kororin-stage>
          -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN} -P ${CMAKE_CURRENT_LIST_DIR}/design.cmake)
set_tests_properties(run.design_finds_a_route PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

add_test(NAME run.challenge_goal_rules
  COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DSTAGE=$<TARGET_FILE:kororin-stage> -DBIN=${KORORIN_BIN}
          -DASSETS=${CMAKE_SOURCE_DIR}/assets -P ${CMAKE_CURRENT_LIST_DIR}/challenge_rules.cmake)
set_tests_properties(run.challenge_goal_rules PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The whole built-in game from a fresh start, every stage played by its replay.
# It can only be played through once every built-in stage has its replay; until
# then configuring says which are missing.
set(missingReplays "")
foreach(s 11 12 13 1B 1S 21 22 23 2B 2S 31 32 33 3B 3S 41 42 43 4B 4S)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/assets/replays/Stage${s}.txt)
    list(APPEND missingReplays Stage${s})
  endif()
endforeach()
if(missingReplays)
  message(STATUS "run.whole_game waits for the replays of: ${missingReplays}")
else()
  add_test(NAME run.whole_game
    COMMAND ${CMAKE_COMMAND} -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN} -DASSETS=${CMAKE_SOURCE_DIR}/assets
            -P ${CMAKE_CURRENT_LIST_DIR}/whole_game.cmake)
  set_tests_properties(run.whole_game PROPERTIES TIMEOUT 900 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
