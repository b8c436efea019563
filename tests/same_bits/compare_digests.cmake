# Runs the digest plainly and with the C library told the processor has no
# FMA and no AVX2, and fails unless both print the same.
execute_process(COMMAND ${DIGEST} OUTPUT_FILE ${SCRATCH}/plain.txt RESULT_VARIABLE plainResult)
execute_process(COMMAND ${CMAKE_COMMAND} -E env GLIBC_TUNABLES=glibc.cpu.hwcaps=-FMA,-AVX2 ${DIGEST}
                OUTPUT_FILE ${SCRATCH}/without_fma.txt RESULT_VARIABLE withoutResult)
if(NOT plainResult EQUAL 0 OR NOT withoutResult EQUAL 0)
  message(FATAL_ERROR "the digest failed: ${plainResult} ${withoutResult}")
endif()
file(READ ${SCRATCH}/plain.txt plain)
file(READ ${SCRATCH}/without_fma.txt without)
if(NOT plain STREQUAL without)
  execute_process(COMMAND diff ${SCRATCH}/plain.txt ${SCRATCH}/without_fma.txt)
  message(FATAL_ERROR "the results depend on the processor's fused multiply-add")
endif()
