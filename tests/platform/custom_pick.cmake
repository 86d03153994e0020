# Main menu, "自作ステージ読み込み", the picker answered with a list of two stages
# that kororin-stage list wrote; the list's stage select, then its first stage played by
# stage 1's replay to the clear and back on the list's stage select, with the
# list's own progress file written. A cancelled picker returns to the main menu.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/custom-pick)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/game ${dir}/mine)
file(CREATE_LINK ${BIN}/Data.bin ${dir}/game/Data.bin SYMBOLIC)
foreach(name Stage11 Stage12)
  execute_process(COMMAND ${STAGE} compile ${ASSETS}/stages/map/${name}.txt ${dir}/mine/${name}.krdbsd
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot compile ${name}")
  endif()
endforeach()
# The list the game reads, written by the stage tool: UTF-16 with CR LF.
execute_process(COMMAND ${STAGE} list ${dir}/mine ${dir}/mine/mylist.txt RESULT_VARIABLE rc)
file(READ ${dir}/mine/mylist.txt list HEX)
set(want "fffe")
foreach(line Stage11.krdbsd Stage12.krdbsd)
  string(HEX "${line}" bytes)
  string(REGEX REPLACE "(..)" "\\100" units "${bytes}")
  string(APPEND want "${units}0d000a00")
endforeach()
if(NOT rc EQUAL 0 OR NOT list STREQUAL want)
  message(FATAL_ERROR "kororin-stage list wrote ${list} (exit status ${rc}), expected ${want}")
endif()

function(run expected)
  execute_process(COMMAND ${RUNNER} --dir ${dir}/game ${ARGN} OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  message("${out}")
  foreach(want ${expected} "exit_code=0")
    string(FIND "${out}" "${want}" at)
    if(at EQUAL -1 OR NOT rc EQUAL 0)
      message(FATAL_ERROR "expected '${want}' (exit status ${rc})")
    endif()
  endforeach()
endfunction()

# Title, Enter; main menu, down to "自作ステージ読み込み", Enter; the list's first stage, Enter.
set(menus "60\n1 ENTER\n10\n1 DOWN\n10\n1 ENTER\n40\n")
file(WRITE ${dir}/cancel.txt "${menus}")
run("menu_screen=1" --input ${dir}/cancel.txt --frames 140 --answer yes)  # nothing to pick: cancelled

file(READ ${ASSETS}/replays/Stage11.txt replay)
file(WRITE ${dir}/play.txt "${menus}1 ENTER\n25\n${replay}\n")
include(${CMAKE_CURRENT_LIST_DIR}/../run/script_frames.cmake)
count_frames("${replay}" played)
math(EXPR frames "150 + ${played} + 300")  # the menus, the replay, then the clear picture, the fade, the list's stage select
run("menu_screen=4" --input ${dir}/play.txt --frames ${frames} --answer yes --pick ${dir}/mine/mylist.txt
    --shot 140:${dir}/list-select.png --shot ${frames}:${dir}/after-clear.png)
if(NOT EXISTS ${dir}/game/mylist.sav)
  message(FATAL_ERROR "the list's progress file mylist.sav was not written beside save.dat")
endif()
