# dovudir-data search --format xlsx, through libxlsxwriter (Debian: libxlsxwriter-dev).
#   AUTO  built in when the library is found and the data tool is linked dynamically: Debian ships
#         the library shared only, and a static tool keeps its faster start (a search as a process
#         pays the dynamic loader on every run);
#   ON    the library is required, and the data tool is linked dynamically for it;
#   OFF   never built in.
# Without it the format says it is not built in.
set(DOVUDIR_XLSX AUTO CACHE STRING "Build dovudir-data's xlsx output with libxlsxwriter: AUTO, ON or OFF")
set_property(CACHE DOVUDIR_XLSX PROPERTY STRINGS AUTO ON OFF)

set(DOVUDIR_TOOL_XLSX OFF)
if(TARGET dovudir-data AND NOT DOVUDIR_XLSX STREQUAL "OFF")
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(XLSXWRITER QUIET IMPORTED_TARGET xlsxwriter)
  endif()
  if(DOVUDIR_XLSX STREQUAL "ON" AND NOT XLSXWRITER_FOUND)
    message(FATAL_ERROR "DOVUDIR_XLSX=ON: libxlsxwriter not found (pkg-config xlsxwriter; Debian: libxlsxwriter-dev)")
  endif()
  get_target_property(dovudir_tool_link_options dovudir-data LINK_OPTIONS)
  if(NOT dovudir_tool_link_options)
    set(dovudir_tool_link_options "")
  endif()
  if(XLSXWRITER_FOUND AND (DOVUDIR_XLSX STREQUAL "ON" OR NOT "-static" IN_LIST dovudir_tool_link_options))
    set(DOVUDIR_TOOL_XLSX ON)
    list(REMOVE_ITEM dovudir_tool_link_options -static)
    set_target_properties(dovudir-data PROPERTIES LINK_OPTIONS "${dovudir_tool_link_options}")
    target_link_libraries(dovudir-data PRIVATE PkgConfig::XLSXWRITER)
  endif()
  message(STATUS "dovudir-data --format xlsx: ${DOVUDIR_TOOL_XLSX}")
endif()
if(TARGET dovudir-data)
  target_compile_definitions(dovudir-data PRIVATE DOVUDIR_XLSX=$<BOOL:${DOVUDIR_TOOL_XLSX}>)
endif()
# The tests read the workbook back where the tool writes one.
if(TARGET dovudir_tests)
  target_compile_definitions(dovudir_tests PRIVATE DOVUDIR_TOOL_XLSX=$<BOOL:${DOVUDIR_TOOL_XLSX}>)
endif()
