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

# sway_add_high_dpi_test(NAME name SOURCES ... LIBS ...)
# One Qt test run at the scale factors of common screens, 1x, 1.5x and 2x,
# registered as name_1x, name_1.5x and name_2x. The test's own folder is on
# the include path, for a header that differs between the programs.
function(sway_add_high_dpi_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests
                                                 ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} Qt6::Test)
  foreach(factor 1 1.5 2)
    add_test(NAME ${ARG_NAME}_${factor}x COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME}_${factor}x PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor}"
      LABELS high_dpi
      TIMEOUT 300)
  endforeach()
endfunction()

# sway_add_program_window_tests(PROGRAM target TITLE title NAMES role:name ... ENGLISH_TITLE title
#                               DISPLAY_TITLES japanese english RUN_BUTTONS japanese english)
# A program's window tests: its main window's unit test, the real program opened and closed on a virtual X
# display as a user would, the same window read through the accessibility bus as a screen reader reads it
# (NAMES: a few captions by their roles), a walk from the typed texts to the saved files, the high-DPI check and
# the zoom.
# The languages: the live switch and the captions' room; the program started under a Japanese, a C and an
# English locale, its main and display windows (opened by the run button) read through the accessibility bus.
# Only LANG speaks: the locale's variables looked at before it are empty.
set(SWAY_C_LOCALE "LANGUAGE=;LC_ALL=;LC_MESSAGES=;LANG=C.UTF-8")

function(sway_add_program_window_tests)
  cmake_parse_arguments(ARG "" "PROGRAM;TITLE;ENGLISH_TITLE" "NAMES;DISPLAY_TITLES;RUN_BUTTONS" ${ARGN})
  sway_add_test(NAME ${ARG_PROGRAM}_window_test SOURCES window_test.cpp LIBS ${ARG_PROGRAM}_gui QT)
  sway_add_test(NAME ${ARG_PROGRAM}_end_to_end_test SOURCES end_to_end_test.cpp LIBS ${ARG_PROGRAM}_gui QT)
  sway_add_high_dpi_test(NAME ${ARG_PROGRAM}_high_dpi_test
                         SOURCES ${PROJECT_SOURCE_DIR}/tests/support/program_high_dpi_test.cpp LIBS ${ARG_PROGRAM}_gui)
  # The live switch of the language and every caption's room, in both languages, at each scale factor.
  sway_add_high_dpi_test(NAME ${ARG_PROGRAM}_language_test
                         SOURCES ${PROJECT_SOURCE_DIR}/tests/support/program_language_test.cpp LIBS ${ARG_PROGRAM}_gui)
  # The live zoom of every window, at each scale factor, which it multiplies.
  sway_add_high_dpi_test(NAME ${ARG_PROGRAM}_zoom_test
                         SOURCES ${PROJECT_SOURCE_DIR}/tests/support/program_zoom_test.cpp LIBS ${ARG_PROGRAM}_gui)
  # xvfb-run -a picks its display by a lock file that two simultaneous starts can both win.
  # The program keeps its user's settings: here in the build, never in the home folder.
  foreach(kind smoke accessibility)
    set(names)
    if(kind STREQUAL "accessibility")
      set(names ${ARG_NAMES})
    endif()
    add_test(NAME ${ARG_PROGRAM}_${kind}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/support/${kind}_test.sh $<TARGET_FILE:${ARG_PROGRAM}> "${ARG_TITLE}"
                     ${names})
    set_tests_properties(${ARG_PROGRAM}_${kind} PROPERTIES TIMEOUT 120 RESOURCE_LOCK virtual_display
      ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/settings-${ARG_PROGRAM}_${kind};${SWAY_C_LOCALE}")
  endforeach()
  list(GET ARG_DISPLAY_TITLES 0 display_ja)
  list(GET ARG_DISPLAY_TITLES 1 display_en)
  list(GET ARG_RUN_BUTTONS 0 run_ja)
  list(GET ARG_RUN_BUTTONS 1 run_en)
  foreach(language ja en)
    if(language STREQUAL "ja")
      set(reader_args "${ARG_TITLE}" ja "${display_ja}" "${run_ja}" ${ARG_NAMES})
      set(locale "LANG=ja_JP.UTF-8")
    else()
      set(reader_args "${ARG_ENGLISH_TITLE}" en "${display_en}" "${run_en}")
      set(locale "LANG=en_US.UTF-8")
    endif()
    add_test(NAME ${ARG_PROGRAM}_accessibility_${language}
             COMMAND ${PROJECT_SOURCE_DIR}/tests/support/accessibility_test.sh $<TARGET_FILE:${ARG_PROGRAM}> ${reader_args})
    set_tests_properties(${ARG_PROGRAM}_accessibility_${language} PROPERTIES TIMEOUT 120 RESOURCE_LOCK virtual_display
      ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/settings-${ARG_PROGRAM}_accessibility_${language};SWAY_ATSPI_READER=atspi_language.py;LANGUAGE=;LC_ALL=;LC_MESSAGES=;${locale}")
  endforeach()
endfunction()
