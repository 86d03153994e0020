# The built archive checked with outside tools: a standard ZIP that unzip
# verifies, and every catalogue sound decoded and measured by the report.
find_program(UNZIP_PROGRAM unzip)
if(UNZIP_PROGRAM)
  add_test(NAME content.data_bin_passes_unzip_test COMMAND ${UNZIP_PROGRAM} -tq ${KORORIN_BIN}/Data.bin)
endif()
if(TARGET kororin-content)
  add_test(NAME content.report_decodes_every_sound COMMAND kororin-content report ${KORORIN_BIN}/Data.bin)
endif()
