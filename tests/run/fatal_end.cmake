# The whole game ended by a fatal error after the loading screen: the runner
# reports the message and the exit code and then ends, however many loader
# threads the kit started. Each run has a time limit of its own, so a hang
# names its case.
set(root ${CMAKE_CURRENT_BINARY_DIR}/fatal-end)
file(REMOVE_RECURSE ${root})

function(expect_fatal_end case)
  execute_process(COMMAND ${RUNNER} --dir ${root}/${case} --frames 200 --answer yes
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 20)
  foreach(expected "message=セーブデータの読み書きに失敗しました。" "exit_code=-1")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1 OR NOT rc EQUAL 0)
      message(FATAL_ERROR "${case}: expected '${expected}' (exit status ${rc}):\n${out}")
    endif()
  endforeach()
  message(STATUS "${case}: ended with the save message")
endfunction()

function(game_folder case)
  file(MAKE_DIRECTORY ${root}/${case})
  file(CREATE_LINK ${BIN}/Data.bin ${root}/${case}/Data.bin SYMBOLIC)
endfunction()

game_folder(damaged-save)
file(WRITE ${root}/damaged-save/save.dat "not a save")
expect_fatal_end(damaged-save)

game_folder(device-as-save)
file(CREATE_LINK /dev/zero ${root}/device-as-save/save.dat SYMBOLIC)
expect_fatal_end(device-as-save)
