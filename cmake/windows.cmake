# The Windows build's own parts: each program's start (UTF-8 arguments and
# code page, output without CRs added), the zip a collector unpacks, and the
# tests that run under wine.
if(NOT WIN32)
  return()
endif()

enable_language(RC)
foreach(program dovudir dovudir-data dovudir-demo-data)
  if(TARGET ${program})
    target_sources(${program} PRIVATE ${CMAKE_SOURCE_DIR}/src/process_start_windows.cpp
                                      ${CMAKE_SOURCE_DIR}/cmake/utf8_manifest.rc)
    # A release build ships without its symbols: half the size in the zip.
    target_link_options(${program} PRIVATE $<$<CONFIG:Release>:-s>)
  endif()
endforeach()

# dovudir-VERSION-windows.zip: both programs, the demonstration data in a
# folder to start in, and the README for Windows.
set(DOVUDIR_ZIP_DIR ${CMAKE_BINARY_DIR}/dovudir-${PROJECT_VERSION}-windows)
set(DOVUDIR_ZIP ${CMAKE_BINARY_DIR}/dovudir-${PROJECT_VERSION}-windows.zip)
if(TARGET demo_data)
  add_custom_command(
    OUTPUT ${DOVUDIR_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${DOVUDIR_ZIP_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DOVUDIR_ZIP_DIR}/demo
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:dovudir> $<TARGET_FILE:dovudir-data> ${DOVUDIR_ZIP_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/README-windows.txt ${DOVUDIR_ZIP_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/demo/RMO-304.DAT ${DOVUDIR_ZIP_DIR}/demo
    COMMAND ${CMAKE_COMMAND} -E tar cf ${DOVUDIR_ZIP} --format=zip dovudir-${PROJECT_VERSION}-windows
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS dovudir dovudir-data demo_data ${CMAKE_SOURCE_DIR}/docs/README-windows.txt
    COMMENT "Packing dovudir-${PROJECT_VERSION}-windows.zip"
    VERBATIM)
  add_custom_target(windows_zip ALL DEPENDS ${DOVUDIR_ZIP})
endif()

option(DOVUDIR_WINDOWS_TESTS "Build the tests that run the Windows build (under wine)" ON)
if(DOVUDIR_WINDOWS_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
