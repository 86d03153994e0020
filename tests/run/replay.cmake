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
list(JOIN stream "\n" streamText)
if(NOT EXISTS ${PINS})
  message(FATAL_ERROR "no pinned checksums at ${PINS}: run scripts/pin-replays.sh\n${streamText}")
endif()
file(STRINGS ${PINS} pinned REGEX "checksum@")
if(stream STREQUAL pinned)
  return()
endif()

# Where the two streams part, and what that says.
list(LENGTH stream nowCount)
list(LENGTH pinned pinnedCount)
set(first "")
set(i 0)
while(i LESS nowCount AND i LESS pinnedCount)
  list(GET stream ${i} a)
  list(GET pinned ${i} b)
  if(NOT a STREQUAL b)
    string(REGEX REPLACE "checksum@([0-9]+)=.*" "\\1" first "${b}")
    break()
  endif()
  math(EXPR i "${i} + 1")
endwhile()
math(EXPR firstPinFrame "${EVERY}")
if(first STREQUAL "")
  set(where "the checksums agree as far as both go, but the stage is now cleared with ${nowCount} pins where ${pinnedCount} were pinned: the simulation changed, and the clear came at another time")
elseif(first EQUAL firstPinFrame)
  set(where "the streams differ from the first pin (frame ${first}) on: either the checksum's fields changed (every replay then moves at its first pin), or the simulation changed in the stage's first ${EVERY} frames")
else()
  math(EXPR lastSame "${first} - ${EVERY}")
  set(where "the streams agree up to frame ${lastSame} and first differ at frame ${first}: the simulation changed what this replay does between those frames (the checksum's fields did not change, or the first pin would differ too)")
endif()
list(JOIN pinned "\n" pinnedText)
message(FATAL_ERROR "the checksum stream moved: ${where}.\n"
                    "pinned:\n${pinnedText}\nnow:\n${streamText}\n"
                    "If the change is meant, re-pin with scripts/pin-replays.sh and say why.")
