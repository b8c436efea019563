# cmake -DREPORT_TOOL=... -DSCRATCH=... -DCOMMITTED=.../docs/verification.md -P check_report.cmake
# Writes the verification report afresh and compares it with the committed page.
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${REPORT_TOOL}" "${SCRATCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "verification_report exited with ${status}: a difference exceeds its tolerance "
                      "(listed above) or the report could not be written.")
endif()
get_filename_component(docs "${COMMITTED}" DIRECTORY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SCRATCH}/verification.md" "${COMMITTED}"
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} differs from the report written now (${SCRATCH}/verification.md). "
                      "Regenerate it with\n  ${REPORT_TOOL} ${docs}\nand commit docs/verification.md "
                      "and docs/period-error.png.")
endif()
