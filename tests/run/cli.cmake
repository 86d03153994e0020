# The game's command line, run as a player would from a copied game folder:
# --help and --version answer and end before the game looks for Data.bin or
# makes its save folder, an unknown option is refused, and without a display the
# game says plainly that it found none.
#   -DGAME=kororin -DBIN=folder-with-Data.bin
set(dir ${CMAKE_CURRENT_BINARY_DIR}/cli-run)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/game)
file(COPY ${GAME} DESTINATION ${dir}/game)
get_filename_component(name ${GAME} NAME)
set(game ${dir}/game/${name})
set(noDisplay env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=${dir}/xdg)

foreach(option --help --version)
  execute_process(COMMAND ${noDisplay} ${game} ${option} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "kororin" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${option}: exit ${rc}, out '${out}', err '${err}'")
  endif()
  if(EXISTS ${dir}/xdg/kororin)
    message(FATAL_ERROR "${option} made the save folder")
  endif()
endforeach()

execute_process(COMMAND ${noDisplay} ${game} --fullscreen --bogus OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown option '--bogus'" OR NOT err MATCHES "usage:")
  message(FATAL_ERROR "an unknown option: exit ${rc}, err '${err}'")
endif()

file(CREATE_LINK ${BIN}/Data.bin ${dir}/game/Data.bin SYMBOLIC)
execute_process(COMMAND ${noDisplay} ${game} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 30)
if(rc EQUAL 0 OR NOT err MATCHES "cannot open a window: no display \\(DISPLAY/WAYLAND_DISPLAY" OR err MATCHES "Direct3D")
  message(FATAL_ERROR "without a display: exit ${rc}, err '${err}'")
endif()
