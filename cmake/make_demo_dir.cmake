# cmake -DSOURCE=demo -DTARGET=dir -DBIN=bin -P make_demo_dir.cmake
# Makes TARGET from the demo sources as scripts/demo does: a fresh copy of
# SOURCE without its scripts and notes, the data built with the tools in BIN.
file(REMOVE_RECURSE ${TARGET})
file(MAKE_DIRECTORY ${TARGET}/DATA)
file(COPY ${SOURCE}/ DESTINATION ${TARGET} PATTERN "*.sh" EXCLUDE PATTERN "README*" EXCLUDE)
if(EXISTS ${SOURCE}/build-data.sh)
  execute_process(COMMAND ${SOURCE}/build-data.sh ${BIN} ${TARGET} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "demo/build-data.sh failed")
  endif()
endif()
