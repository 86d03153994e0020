# Each goal rule of the challenges refuses a wrong way of playing its real
# challenge. The runner plays the stage through the challenge loader (a
# Data\Odai path); where the rule is about damage, the same input on the same
# stage played as an ordinary stage file shows what the rule changed.
# A case: name, stage, input, frames to run, then report lines that must appear.
set(work ${CMAKE_CURRENT_BINARY_DIR}/challenge_rules)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# The first FRAMES frames of a replay, then EXTRA (more runs of held keys).
function(replay_prefix out replay frames extra)
  file(STRINGS ${replay} lines)
  set(text "")
  set(left ${frames})
  foreach(line ${lines})
    if(line MATCHES "^#" OR left LESS_EQUAL 0)
      continue()
    endif()
    string(REGEX MATCH "^[0-9]+" n "${line}")
    string(REGEX REPLACE "^[0-9]+" "" keys "${line}")
    if(n GREATER left)
      set(n ${left})
    endif()
    string(APPEND text "${n}${keys}\n")
    math(EXPR left "${left} - ${n}")
  endforeach()
  set(${out} "${text}${extra}" PARENT_SCOPE)
endfunction()

function(play name stage input frames)
  file(WRITE ${work}/${name}.txt "${input}")
  execute_process(COMMAND ${RUNNER} --dir ${BIN} --stage ${stage} --input ${work}/${name}.txt --frames ${frames}
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  foreach(want ${ARGN})
    if(NOT out MATCHES "(^|\n)${want}\n")
      message(SEND_ERROR "${name}: expected ${want}\n${out}")
    endif()
  endforeach()
endfunction()

# The challenge played as an ordinary stage: its source compiled to a stage file.
function(plain out name)
  execute_process(COMMAND ${STAGE} compile ${ASSETS}/stages/odai/${name}.txt ${work}/${name}.krdbsd
                  OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}.txt does not compile")
  endif()
  set(${out} ${work}/${name}.krdbsd PARENT_SCOPE)
endfunction()

set(replays ${ASSETS}/replays)

# Goal 0: only the goal flag clears; a hero who stays put runs out of the
# challenge's sixty seconds.
play(goal0_standing_still "Data\\Odai\\Odai11.krdbsd" "250\n" 5000
     "outcome=timeout" "time_left=0")

# Goal 1: the replay stopped before its last stomp leaves the mouse on the shelf,
# which is no clear; its touches take the hero's power first, then his life.
replay_prefix(input ${replays}/Odai12.txt 700 "")
play(goal1_one_mouse_left "Data\\Odai\\Odai12.krdbsd" "${input}" 5000
     "outcome=miss" "miss_cause=1" "hero_power=0")

# Goal 2: seventeen coins of eighteen do not clear; the clock runs out.
replay_prefix(input ${replays}/Odai13.txt 444 "30 LEFT\n")
play(goal2_one_coin_left "Data\\Odai\\Odai13.krdbsd" "${input}" 5000
     "outcome=timeout" "stage_coins=17")

# Goal 3: the mouse's first touch is a miss, whatever the hero's power; in an
# ordinary stage it only shrinks him.
play(goal3_first_touch "Data\\Odai\\Odai41.krdbsd" "250\n600\n" 900
     "outcome=miss" "miss_cause=1" "hero_power=1")
plain(stage Odai41)
play(goal3_as_a_stage "${stage}" "250\n600\n" 900 "outcome=running" "hero_power=0")

# Goal 4: walking off the ledge into the mice instead of onto them is a miss at
# the first touch; in an ordinary stage the first touch only shrinks him.
play(goal4_first_touch "Data\\Odai\\Odai42.krdbsd" "250\n60\n300 RIGHT\n" 700
     "outcome=miss" "miss_cause=1" "hero_power=1")
plain(stage Odai42)
play(goal4_as_a_stage "${stage}" "250\n60\n300 RIGHT\n" 500 "outcome=running" "hero_power=0")

# Goal 5: a hero standing on the spikes for ten seconds keeps his power; in an
# ordinary stage the spikes take it and then his life.
play(goal5_standing_on_spikes "Data\\Odai\\Odai43.krdbsd" "250\n30 RIGHT\n600\n" 900
     "outcome=running" "hero_power=1")
plain(stage Odai43)
play(goal5_as_a_stage "${stage}" "250\n30 RIGHT\n600\n" 900 "outcome=miss" "hero_power=0")
