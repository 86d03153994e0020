# An installed runner (its Data.bin in the install's data folder, not beside it)
# plays the whole game without touching the player's save folder; --saves puts
# the saves where it is told. The runner finds Data.bin through the install layout.
#   -DRUNNER=kororin-run -DBIN=folder-with-Data.bin -DDATADIR=share/kororin
set(dir ${CMAKE_CURRENT_BINARY_DIR}/installed-runner)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/prefix/bin ${dir}/prefix/${DATADIR})
file(COPY ${RUNNER} DESTINATION ${dir}/prefix/bin)
get_filename_component(name ${RUNNER} NAME)
file(CREATE_LINK ${BIN}/Data.bin ${dir}/prefix/${DATADIR}/Data.bin SYMBOLIC)
set(run env XDG_DATA_HOME=${dir}/xdg ${dir}/prefix/bin/${name} --frames 600 --answer yes)

execute_process(COMMAND ${run} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "menu_screen=0")
  message(FATAL_ERROR "the installed runner did not reach the title: exit ${rc}\n${out}\n${err}")
endif()
if(EXISTS ${dir}/xdg/kororin)
  message(FATAL_ERROR "the runner wrote the player's save folder")
endif()

execute_process(COMMAND ${run} --saves ${dir}/asked OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${dir}/asked/save.dat OR EXISTS ${dir}/xdg/kororin)
  message(FATAL_ERROR "--saves: exit ${rc}, the saves not in the folder asked for\n${out}")
endif()
