# The whole loop, end to end: start-up, title, main menu, "ゲームスタート",
# the stage select, the first stage played by its replay, the clear sequence,
# back on the stage select with the next stage reached and Kコイン added,
# save.dat written; then a second start finds the progress.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/loop-run)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(CREATE_LINK ${BIN}/Data.bin ${dir}/Data.bin SYMBOLIC)

# Title after the loading bar; Enter on the title, Enter on "ゲームスタート",
# Enter on stage 1; the stage starts 26 frames after that press.
file(READ ${REPLAY} replay)
include(${CMAKE_CURRENT_LIST_DIR}/script_frames.cmake)
count_frames("${replay}" played)
math(EXPR FRAMES "108 + ${played} + 300")  # the menus, the replay, then the clear picture, the fade, the stage select
file(WRITE ${dir}/loop.txt "60\n1 ENTER\n10\n1 ENTER\n10\n1 ENTER\n25\n${replay}\n")
execute_process(COMMAND ${RUNNER} --dir ${dir} --input ${dir}/loop.txt --frames ${FRAMES} --answer yes
                        --shot ${FRAMES}:${dir}/after-clear.png
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
message("${out}")
foreach(expected "scene=0" "menu_screen=2" "exit_code=0")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1 OR NOT rc EQUAL 0)
    message(FATAL_ERROR "first run: expected '${expected}' (exit status ${rc})")
  endif()
endforeach()

file(READ ${dir}/save.dat save HEX)
string(SUBSTRING "${save}" 34 2 frontier)   # byte 17
string(SUBSTRING "${save}" 38 2 state1)     # byte 19: stage 1's state
if(NOT frontier STREQUAL "01" OR state1 STREQUAL "00")
  message(FATAL_ERROR "save.dat after the clear: frontier ${frontier}, stage 1 state ${state1}: ${save}")
endif()

# A second start: straight to the stage select, which opens on the new furthest stage.
file(WRITE ${dir}/again.txt "60\n1 ENTER\n10\n1 ENTER\n10\n")
execute_process(COMMAND ${RUNNER} --dir ${dir} --input ${dir}/again.txt --frames 100 --answer yes
                        --shot 100:${dir}/second-start.png
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
message("${out}")
foreach(expected "menu_screen=2" "menu_cursor=1" "exit_code=0")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1 OR NOT rc EQUAL 0)
    message(FATAL_ERROR "second run: expected '${expected}' (exit status ${rc})")
  endif()
endforeach()
