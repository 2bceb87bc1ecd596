# The resources every Windows program carries: the project's icon (16 to 256 pixels, made from the
# 256-pixel picture), a manifest and a version resource from the project's version.
include(${CMAKE_CURRENT_LIST_DIR}/programs.cmake)
enable_language(RC)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)

set(FLYOVER_ICON ${CMAKE_BINARY_DIR}/resources/flyover.ico)
add_custom_command(OUTPUT ${FLYOVER_ICON}
  COMMAND ${IMAGEMAGICK_CONVERT} ${CMAKE_SOURCE_DIR}/packaging/icons/flyover-256.png
          -define icon:auto-resize=256,128,64,48,32,24,16 ${FLYOVER_ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/icons/flyover-256.png VERBATIM)
add_custom_target(windows_icon DEPENDS ${FLYOVER_ICON})

set(FLYOVER_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
string(REPLACE "." "," FLYOVER_VERSION_COMMAS ${FLYOVER_FILE_VERSION})

function(add_windows_resources program)
  set(PROGRAM ${program})
  set(PROGRAM_SUMMARY ${${program}_summary})
  set(PROGRAM_MANIFEST ${CMAKE_BINARY_DIR}/resources/${program}.manifest)
  set(rc ${CMAKE_BINARY_DIR}/resources/${program}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/flyover.manifest.in ${PROGRAM_MANIFEST} @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${FLYOVER_ICON};${PROGRAM_MANIFEST}")
  target_sources(${program} PRIVATE ${rc})
  add_dependencies(${program} windows_icon)
endfunction()
