# A stage drawn in the editor, proven clearable, saved into a list with its route,
# the route played back, then opened through
# 自作ステージ読み込み and cleared. The stage file must be the stage tool's compile of
# the source the editor wrote beside it, the list must name it in the game's
# format, and the clear of the list's only stage must roll the credits.
#   -DRUNNER=kororin-run -DBIN=folder-with-Data.bin -DSCRIPT=input-script [-DOUT=folder]
if(NOT OUT)
  set(OUT ${CMAKE_CURRENT_BINARY_DIR}/editor-run)
endif()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(CREATE_LINK ${BIN}/Data.bin ${OUT}/Data.bin SYMBOLIC)
set(folder "${OUT}/自作ステージ")
include(${CMAKE_CURRENT_LIST_DIR}/../run/script_frames.cmake)
file(READ ${SCRIPT} script)
count_frames("${script}" frames)

execute_process(COMMAND ${RUNNER} --dir ${OUT} --input ${SCRIPT} --frames ${frames} --answer yes --answer no
                        --pick "${folder}/list.txt" --shot 233:${OUT}/editor-route.png
                RESULT_VARIABLE code OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the runner failed (${code}):\n${report}\n${errors}")
endif()
# The control question and the list question only: no error box anywhere.
string(REGEX MATCHALL "message=[^\n]*" messages "${report}")
list(LENGTH messages shown)
if(NOT shown EQUAL 2)
  message(FATAL_ERROR "expected the two questions and nothing else:\n${report}")
endif()
if(NOT report MATCHES "\nscene=2\n")
  message(FATAL_ERROR "the list's stage was not cleared (no staff credits):\n${report}")
endif()

foreach(f stage01.krdbsd stage01.txt stage01-route.txt list.txt)
  if(NOT EXISTS "${folder}/${f}")
    message(FATAL_ERROR "the editor did not write ${folder}/${f}")
  endif()
endforeach()
file(READ "${folder}/list.txt" list HEX)
# FF FE, then "stage01.krdbsd" and CR LF in UTF-16LE.
if(NOT list STREQUAL "fffe73007400610067006500300031002e006b00720064006200730064000d000a00")
  message(FATAL_ERROR "list.txt is not the one-line UTF-16 list: ${list}")
endif()
file(READ "${folder}/stage01.txt" source)
if(NOT source MATCHES "name: エディタの丘\n" OR NOT source MATCHES "background: Bg01\n")
  message(FATAL_ERROR "the header was not saved:\n${source}")
endif()
get_filename_component(stageTool ${RUNNER} DIRECTORY)
execute_process(COMMAND ${stageTool}/kororin-stage compile "${folder}/stage01.txt" ${OUT}/compiled.krdbsd
                RESULT_VARIABLE code)
file(SHA256 "${folder}/stage01.krdbsd" saved)
file(SHA256 ${OUT}/compiled.krdbsd compiled)
if(NOT code EQUAL 0 OR NOT saved STREQUAL compiled)
  message(FATAL_ERROR "the saved stage is not the stage tool's compile of its source")
endif()
# The route the editor found and saved is a replay that clears the stage.
execute_process(COMMAND ${RUNNER} --stage "${folder}/stage01.krdbsd" --input "${folder}/stage01-route.txt"
                        --frames 3000 --expect clear
                RESULT_VARIABLE code OUTPUT_VARIABLE report)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the saved route does not clear the stage:\n${report}")
endif()
if(NOT EXISTS ${OUT}/list.sav)
  message(FATAL_ERROR "the list was never opened: no list.sav beside the saves")
endif()
