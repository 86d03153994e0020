# kororin-naive on tiny stages written here: which way it plays a stage, that
# a stage anyone clears is cleared by every script, that a wall no jump clears
# stops every script, that a script it writes clears the stage in kororin-run
# too, and that a stage that cannot be loaded is an error.
set(root ${CMAKE_CURRENT_BINARY_DIR}/naive-stages)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root})

# name, map rows (',' between rows), then what kororin-naive must print
set(cases
  "open|....................,.@..............G..,####################|open +R +88 of 88 scripts clear"
  "goal_left|....................,.G..............@..,####################|goal_left +L +88 of 88 scripts clear"
  "wall|..........#.........,..........#.........,..........#.........,..........#.........,..........#.........,..........#.........,..........#.........,..........#.........,.@........#.....G..,####################|wall +R +0 of 88 scripts clear"
  "goal_above|..G.................,..#.................,....................,....................,....................,....................,....................,....................,....................,....................,....................,....................,.@..................,####################|goal_above +R.U.- +0 of 264 scripts clear")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  string(REPLACE "," ";" parts "${parts}")
  list(GET parts 0 name)
  list(GET parts -1 expected)
  list(SUBLIST parts 1 -1 rows)
  list(REMOVE_AT rows -1)
  list(LENGTH rows height)
  math(EXPR top "1024 - ${height} + 1")
  list(JOIN rows "\n" map)
  file(WRITE ${root}/${name}.txt "name: ${name}\ntime: 30\norigin: 1 ${top}\n\nmap:\n${map}\n")
  execute_process(COMMAND ${STAGE} compile ${root}/${name}.txt ${root}/${name}.krdbsd RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the stage did not compile")
  endif()
  execute_process(COMMAND ${NAIVE} --dir ${BIN} --scripts ${root}/scripts ${root}/${name}.krdbsd
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "${expected}")
    message(SEND_ERROR "${name}: expected \"${expected}\" (exit ${rc}):\n${out}")
  endif()
endforeach()

# A written script is the whole input from the game's start: kororin-run,
# playing it, clears the stage as the forked copy did.
file(GLOB written ${root}/scripts/open-*.txt)
list(LENGTH written count)
if(NOT count EQUAL 88)
  message(SEND_ERROR "open: ${count} scripts written, not 88")
endif()
execute_process(COMMAND ${RUNNER} --dir ${BIN} --stage ${root}/open.krdbsd --input ${root}/scripts/open-R-z12-20+pause.txt
                        --expect clear OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "kororin-run does not clear the stage with the script written:\n${out}")
endif()

execute_process(COMMAND ${NAIVE} --dir ${BIN} ${root}/missing.krdbsd OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(rc EQUAL 0 OR NOT out MATCHES "missing +cannot be played")
  message(SEND_ERROR "a missing stage: expected \"cannot be played\" and a failure (exit ${rc}):\n${out}")
endif()
