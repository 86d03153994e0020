# One shipped replay: it must clear its stage, and the state checksum every EVERY
# frames (600 for a stage, 60 for a challenge) must match the stream pinned
# beside it (STAGE.sums), as a demo goes out of sync when the simulation
# changes. scripts/pin-replays.sh re-pins on purpose.
execute_process(
  COMMAND ${RUNNER} --dir ${BIN} --stage ${STAGE_PATH} --input ${REPLAY} --expect clear --checksum-every ${EVERY}
  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay no longer clears its stage (exit ${rc}):\n${out}")
endif()
string(REGEX MATCHALL "checksum@[0-9]+=[0-9a-f]+" stream "${out}")
list(JOIN stream "\n" stream)
if(NOT EXISTS ${PINS})
  message(FATAL_ERROR "no pinned checksums at ${PINS}: run scripts/pin-replays.sh\n${stream}")
endif()
file(READ ${PINS} pinned)
string(STRIP "${pinned}" pinned)
if(NOT stream STREQUAL pinned)
  message(FATAL_ERROR "the checksum stream moved: the simulation changed what this replay does.\n"
                      "pinned:\n${pinned}\nnow:\n${stream}\n"
                      "If the change is meant, re-pin with scripts/pin-replays.sh and say why.")
endif()
