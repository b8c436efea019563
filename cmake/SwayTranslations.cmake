# sway_add_translation(<file.ts> SOURCES ... [TARGET target])
# One translation of the windows' texts: the .ts (in translations/, kept by
# lupdate from SOURCES) is compiled by lrelease into a .qm that is embedded in
# TARGET (common_gui unless named) as the resource :/i18n/<name>.qm and
# installed beside the programs' other shared files. The ctest
# translation_<name> runs lupdate over SOURCES into a copy of the .ts and
# fails on a text without its translation; the target sway_update_translations
# writes what lupdate finds back into every .ts.
set(SWAY_TRANSLATIONS_DESTINATION share/sway/translations)
# The sources include their headers from the project's root, as the build does:
# lupdate needs them for the classes' namespaces, the contexts of tr().
set(SWAY_LUPDATE_OPTIONS -locations none -no-ui-lines -extensions cpp,h -silent -I "${PROJECT_SOURCE_DIR}")

function(sway_add_translation ts)
  cmake_parse_arguments(ARG "" "TARGET" "SOURCES" ${ARGN})
  if(NOT ARG_TARGET)
    set(ARG_TARGET common_gui)
  endif()
  get_filename_component(ts_path "${ts}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
  get_filename_component(name "${ts_path}" NAME_WE)
  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(source_path "${source}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    list(APPEND sources "${source_path}")
  endforeach()

  set(qm_dir "${CMAKE_BINARY_DIR}/i18n")
  set(qm "${qm_dir}/${name}.qm")
  add_custom_command(OUTPUT "${qm}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${qm_dir}"
    COMMAND Qt6::lrelease -silent "${ts_path}" -qm "${qm}"
    DEPENDS "${ts_path}"
    COMMENT "Compiling ${name}.ts"
    VERBATIM)
  qt_add_resources(${ARG_TARGET} "i18n_${name}" PREFIX "/i18n" BASE "${qm_dir}" FILES "${qm}")
  install(FILES "${qm}" DESTINATION ${SWAY_TRANSLATIONS_DESTINATION})

  if(SWAY_BUILD_TESTS)
    add_test(NAME translation_${name}
             COMMAND python3 "${PROJECT_SOURCE_DIR}/tools/check_translation.py"
                     --lupdate $<TARGET_FILE:Qt6::lupdate> --ts "${ts_path}" -- ${SWAY_LUPDATE_OPTIONS} ${sources})
    set_tests_properties(translation_${name} PROPERTIES LABELS translations TIMEOUT 120)
  endif()

  if(NOT TARGET sway_update_translations)
    add_custom_target(sway_update_translations)
  endif()
  add_custom_command(TARGET sway_update_translations POST_BUILD
    COMMAND Qt6::lupdate ${SWAY_LUPDATE_OPTIONS} -no-obsolete ${sources} -ts "${ts_path}"
    VERBATIM)
endfunction()
