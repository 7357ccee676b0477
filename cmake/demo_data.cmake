# The made-up demonstration data: generated as a source text and compiled
# into build/demo/RMO-304.DAT by every build, so `make run` has a data file.

if(TARGET dovudir-demo-data AND TARGET dovudir-data)
  set(DOVUDIR_DEMO_DIR ${CMAKE_BINARY_DIR}/demo)
  set(DOVUDIR_DEMO_SOURCE ${CMAKE_BINARY_DIR}/demo-data.txt)
  set(DOVUDIR_DEMO_FILE ${DOVUDIR_DEMO_DIR}/RMO-304.DAT)

  add_custom_command(
    OUTPUT ${DOVUDIR_DEMO_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DOVUDIR_DEMO_DIR}
    COMMAND dovudir-demo-data ${DOVUDIR_DEMO_SOURCE}
    COMMAND dovudir-data build ${DOVUDIR_DEMO_SOURCE} -o ${DOVUDIR_DEMO_FILE}
    DEPENDS dovudir-demo-data dovudir-data
    COMMENT "Writing the demonstration data build/demo/RMO-304.DAT"
    VERBATIM)
  add_custom_target(demo_data ALL DEPENDS ${DOVUDIR_DEMO_FILE})
endif()
