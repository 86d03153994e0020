# kororin-design finds a route over a tiny stage written here (a pit, then a
# wall too tall to walk over), and kororin-run, playing what it wrote, clears
# the stage the same way.
set(root ${CMAKE_CURRENT_BINARY_DIR}/design-test)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root})
file(WRITE ${root}/tiny.txt "name: tiny
time: 60
origin: 1 1009

map:
..................
..................
..................
...........#......
.@......o..#...G..
#####..###########
#####..###########
")
execute_process(COMMAND ${STAGE} compile ${root}/tiny.txt ${root}/tiny.krdbsd RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tiny stage did not compile")
endif()
execute_process(COMMAND ${DESIGN} ${root}/tiny.krdbsd ${root}/route.txt --dir ${BIN} --frames 600 --jobs 2
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "outcome=clear")
  message(FATAL_ERROR "kororin-design found no route (exit status ${rc}):\n${out}")
endif()
execute_process(COMMAND ${RUNNER} --dir ${BIN} --stage ${root}/tiny.krdbsd --input ${root}/route.txt --expect clear
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kororin-run does not clear the stage with the route found:\n${out}")
endif()
message(STATUS "route found and played back")
