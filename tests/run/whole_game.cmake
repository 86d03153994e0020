# The whole built-in game, end to end, from a fresh start through the real menus:
# the control question, the title, "ゲームスタート", then for each of the 20
# stages the stage select (Down onto the stage just reached, Enter, and Z to pay
# its price with the Kコイン the earlier stages earned), the stage played by its
# replay and the clear; after the last stage the ALL STAGE CLEAR picture, the
# staff credits (Z held to roll them faster) and the return to the stage select.
# save.dat must then hold the furthest stage 19, every stage bought open (the
# free first one stays reached), and the Kコイン left. A price the player cannot
# pay leaves the select on the "not enough" message, the stage never starts and
# the checks below fail.
#   -DRUNNER=kororin-run -DBIN=folder-with-Data.bin -DASSETS=assets [-DOUT=folder]
if(NOT OUT)
  set(OUT ${CMAKE_CURRENT_BINARY_DIR}/whole-game-run)
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(CREATE_LINK ${BIN}/Data.bin ${OUT}/Data.bin SYMBOLIC)

include(${CMAKE_CURRENT_LIST_DIR}/script_frames.cmake)

set(stages 11 12 13 1B 1S 21 22 23 2B 2S 31 32 33 3B 3S 41 42 43 4B 4S)
if(FIRST)  # -DFIRST=N plays only the first N stages, to look at a stretch by hand
  list(SUBLIST stages 0 ${FIRST} stages)
endif()
# The title after the loading bar, Enter on the title, Enter on "ゲームスタート".
set(script "60\n1 ENTER\n10\n1 ENTER\n10\n")
set(first TRUE)
foreach(stage ${stages})
  set(replay ${ASSETS}/replays/Stage${stage}.txt)
  if(NOT EXISTS ${replay})
    message(FATAL_ERROR "Stage${stage} has no replay: the whole game cannot be played through")
  endif()
  file(READ ${replay} text)
  file(STRINGS ${ASSETS}/stages/map/Stage${stage}.txt priceLine REGEX "^price:")
  string(REGEX REPLACE "^price:[ \t]*([0-9]+).*" "\\1" price "${priceLine}")
  if(NOT price)
    set(price 0)
  endif()
  # After a clear the select comes back on the stage just cleared.
  if(NOT first)
    string(APPEND script "1 DOWN\n10\n")
  endif()
  set(first FALSE)
  if(price GREATER 0)
    string(APPEND script "1 ENTER\n10\n1 Z\n10\n")  # the price question, answered yes
    string(APPEND states "02")
  else()
    string(APPEND states "01")  # a free stage is never bought: it stays reached
  endif()
  # The stage starts 26 frames after Enter; its replay counts from there.
  string(APPEND script "1 ENTER\n25\n# Stage${stage}\n${text}\n")
  count_frames("${script}" at)
  list(APPEND marks "Stage${stage}:${at}")
  if(stage STREQUAL "4S")
    # The clear with the ALL STAGE CLEAR picture, the fade, then the credits.
    math(EXPR allClearShot "${at} + 90")
    math(EXPR creditsShot "${at} + 900")
    string(APPEND script "160\n1800 Z\n300\n")
  else()
    string(APPEND script "360\n")  # the clear picture, the fade, the stage select
  endif()
endforeach()
count_frames("${script}" frames)
file(WRITE ${OUT}/whole-game.txt "${script}")
math(EXPR minutes "${frames} / 3600")
math(EXPR seconds "${frames} % 3600 / 60")
message("whole game: ${frames} frames (${minutes} min ${seconds} s at 60 frames a second); replay ends: ${marks}")

set(shots --shot ${frames}:${OUT}/stage-select.png)
if(allClearShot)
  list(APPEND shots --shot ${allClearShot}:${OUT}/all-stage-clear.png --shot ${creditsShot}:${OUT}/credits.png)
endif()
execute_process(COMMAND ${RUNNER} --dir ${OUT} --input ${OUT}/whole-game.txt --frames ${frames} --answer yes ${shots}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
message("${out}")
file(READ ${OUT}/save.dat save HEX)
set(coins 0)
foreach(byte 3 2 1 0)
  math(EXPR at "26 + 2 * ${byte}")
  string(SUBSTRING "${save}" ${at} 2 hex)
  math(EXPR coins "${coins} * 256 + 0x${hex}")
endforeach()
string(SUBSTRING "${save}" 34 2 frontier)
string(SUBSTRING "${save}" 36 40 saved)
message("save.dat: Kコイン ${coins}, furthest stage 0x${frontier}, stage states ${saved}")
if(FIRST)
  return()
endif()
foreach(expected "scene=0" "menu_screen=2" "menu_cursor=19" "exit_code=0")
  string(FIND "${out}" "${expected}" found)
  if(found EQUAL -1 OR NOT rc EQUAL 0)
    message(FATAL_ERROR "the whole game: expected '${expected}' at the end (exit status ${rc})")
  endif()
endforeach()

# save.dat: Kコイン at bytes 13..16 (little-endian), the furthest stage at 17,
# the twenty stage states at 18..37: 2 for every stage bought, 1 (reached) for a free one.
if(NOT frontier STREQUAL "13" OR NOT saved STREQUAL states)
  message(FATAL_ERROR "save.dat after the whole game: furthest stage 0x${frontier}, states ${saved}, not ${states}")
endif()
