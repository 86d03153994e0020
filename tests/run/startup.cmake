# From start-up to the title in a scratch folder: the control question is
# answered, the loading bar runs, the menus come up out of black, save.dat appears.
set(dir ${CMAKE_CURRENT_BINARY_DIR}/startup-run)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(CREATE_LINK ${BIN}/Data.bin ${dir}/Data.bin SYMBOLIC)
execute_process(COMMAND ${RUNNER} --dir ${dir} --frames 600 --answer yes --fps
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
message("${out}")
foreach(expected "frames=600" "scene=0" "menu_screen=0" "fade_state=0" "exit_code=0"
        "message=操作方法を選択してください。")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1 OR NOT rc EQUAL 0)
    message(FATAL_ERROR "expected '${expected}' (exit status ${rc})")
  endif()
endforeach()
file(SIZE ${dir}/save.dat size)
if(NOT size EQUAL 63)
  message(FATAL_ERROR "save.dat has ${size} bytes, not 63")
endif()
