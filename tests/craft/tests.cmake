# The craft checks: what no shipped stage may give away. Each plays or reads
# every built-in stage and challenge and fails on one that gives in, unless
# pending.txt lists it as waiting for its remake; a listed stage that now holds
# fails as well, so the list only ever shrinks.
set(craftCheck ${CMAKE_COMMAND} -DPENDING=${CMAKE_CURRENT_LIST_DIR}/pending.txt -DBIN=${KORORIN_BIN}
               -DASSETS=${CMAKE_SOURCE_DIR}/assets)

# Scripts that play without looking (a direction held, Z on a fixed rhythm)
# clear no stage and no challenge.
add_test(NAME craft.naive_play_fails
  COMMAND ${craftCheck} -DCHECK=naive -DPROGRAM=$<TARGET_FILE:kororin-naive> -P ${CMAKE_CURRENT_LIST_DIR}/check.cmake)

# No boss falls to a hero who stands in one spot firing or hopping, from any
# point of the fight its replay plays.
add_test(NAME craft.bosses_demand_movement
  COMMAND ${craftCheck} -DCHECK=boss -DPROGRAM=$<TARGET_FILE:kororin-naive> -P ${CMAKE_CURRENT_LIST_DIR}/check.cmake)

# No two stages share half their cells.
add_test(NAME craft.stages_unlike
  COMMAND ${craftCheck} -DCHECK=alike -DPROGRAM=$<TARGET_FILE:kororin-stage> -P ${CMAKE_CURRENT_LIST_DIR}/check.cmake)

set_tests_properties(craft.naive_play_fails craft.bosses_demand_movement craft.stages_unlike PROPERTIES
                     TIMEOUT 1800 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# kororin-naive itself, on tiny stages written in the test.
add_test(NAME craft.naive_on_tiny_stages
  COMMAND ${CMAKE_COMMAND} -DNAIVE=$<TARGET_FILE:kororin-naive> -DSTAGE=$<TARGET_FILE:kororin-stage>
          -DRUNNER=$<TARGET_FILE:kororin-run> -DBIN=${KORORIN_BIN}
          -P ${CMAKE_CURRENT_LIST_DIR}/naive_stages.cmake)
set_tests_properties(craft.naive_on_tiny_stages PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The list's rules, with stand-in programs.
add_test(NAME craft.pending_list_rules
  COMMAND ${CMAKE_COMMAND} -DCHECK_SCRIPT=${CMAKE_CURRENT_LIST_DIR}/check.cmake -P ${CMAKE_CURRENT_LIST_DIR}/pending_rules.cmake)
