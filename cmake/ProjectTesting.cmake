# sway_add_test(NAME name SOURCES ... LIBS ... [QT])
# Builds one test executable and registers it with CTest. Tests that open
# windows (QT) run on the offscreen platform so they need no display.
function(sway_add_test)
  cmake_parse_arguments(ARG "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  if(ARG_QT)
    target_link_libraries(${ARG_NAME} PRIVATE Qt6::Test)
  else()
    target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SWAY_FIXTURES=${CMAKE_CURRENT_SOURCE_DIR}"
    TIMEOUT 300)
endfunction()
