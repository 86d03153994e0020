# The pending-remake list's rules, with a stand-in program whose report is
# written here: a failing stage must be on the list for its own check, and a
# listed stage must still fail; a pair may be listed in either order.
set(root ${CMAKE_CURRENT_BINARY_DIR}/pending-rules)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root})

# name | check | what the program prints ('/' between lines) | the list (',' between lines) | what must come out:
# "pass", or a piece of the check's error
set(cases
  "listed|naive|Stage11  R  4 of 88 scripts clear: R:z10/12/Stage12  R  0 of 88 scripts clear|naive Stage11   # 4 of 88|pass"
  "unlisted|naive|Stage11  R  4 of 88 scripts clear: R:z10/12|# nothing|naive Stage11: fails, and is not on the pending-remake list"
  "holds_again|naive|Stage11  R  0 of 88 scripts clear/Stage12  R  0 of 88 scripts clear|naive Stage11|naive Stage11: holds now"
  "other_check|naive|Stage11  R  4 of 88 scripts clear: R:z10/12|boss Stage11|naive Stage11: fails, and is not"
  "boss|boss|Stage3B  62 of 648 stands beat the boss/Stage2B  0 of 648 stands beat the boss|boss Stage3B,boss Stage2B|boss Stage2B: holds now"
  "pair_listed_reversed|alike| 82.3%  Stage1S Stage23  233 of 283 pieces in common/ 49.9%  Stage42 Stage4S  135 of 279|alike Stage23 Stage1S|pass"
  "pair_printed_reversed|alike| 82.3%  Stage23 Stage1S  233 of 283 pieces in common|alike Stage1S Stage23|pass"
  "pair_unlisted|alike| 50.0%  Odai12 Odai11  10 of 20 pieces in common|# nothing|alike Odai11 Odai12: fails")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 check)
  list(GET parts 2 report)
  list(GET parts 3 pending)
  list(GET parts 4 expected)
  string(REPLACE "/" "\n" report "${report}")
  string(REPLACE "," "\n" pending "${pending}")
  file(WRITE ${root}/${name}.out "${report}\n")
  file(WRITE ${root}/${name}.sh "#!/bin/sh\ncat '${root}/${name}.out'\n")
  file(CHMOD ${root}/${name}.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(WRITE ${root}/${name}.txt "${pending}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -DPROGRAM=${root}/${name}.sh -DPENDING=${root}/${name}.txt
                          -DBIN=${root} -DASSETS=${root} -P ${CHECK_SCRIPT}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(REGEX REPLACE "[ \n]+" " " said "${out}${err}")
  if(expected STREQUAL "pass")
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name}: the check failed:\n${out}${err}")
    endif()
  elseif(rc EQUAL 0 OR NOT said MATCHES "${expected}")
    message(SEND_ERROR "${name}: expected a failure saying \"${expected}\" (exit ${rc}):\n${out}${err}")
  endif()
endforeach()
