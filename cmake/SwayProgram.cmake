# sway_add_program(NAME name CORE_SOURCES ... GUI_SOURCES ...)
# One program of the project: its computation without Qt (name_core: state,
# run, integration, periods, display frames, result files), its windows
# (name_gui: a thin layer that reads controls, calls the core, writes
# controls) and the executable that only starts the main window.
function(sway_add_program)
  cmake_parse_arguments(ARG "" "NAME" "CORE_SOURCES;GUI_SOURCES" ${ARGN})
  add_library(${ARG_NAME}_core STATIC)
  target_sources(${ARG_NAME}_core PRIVATE ${ARG_CORE_SOURCES})
  target_include_directories(${ARG_NAME}_core PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME}_core PUBLIC common_core)

  if(SWAY_BUILD_GUI)
    add_library(${ARG_NAME}_gui STATIC)
    target_sources(${ARG_NAME}_gui PRIVATE ${ARG_GUI_SOURCES})
    target_include_directories(${ARG_NAME}_gui PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME}_gui PUBLIC ${ARG_NAME}_core common_gui Qt6::Widgets)

    add_executable(${ARG_NAME} main.cpp)
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_NAME}_gui)
    install(TARGETS ${ARG_NAME} RUNTIME DESTINATION bin)
  endif()
endfunction()
