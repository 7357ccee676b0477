# `make install PREFIX=...`: the program, its data tool, their manual pages
# and the documentation.

include(GNUInstallDirs)

install(TARGETS dovudir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET dovudir-data)
  install(TARGETS dovudir-data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/docs/dovudir.1 ${CMAKE_SOURCE_DIR}/docs/dovudir-data.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(DOVUDIR_DOCS ${CMAKE_SOURCE_DIR}/README.md)
if(EXISTS ${CMAKE_SOURCE_DIR}/docs/data-file.md)
  list(APPEND DOVUDIR_DOCS ${CMAKE_SOURCE_DIR}/docs/data-file.md)
endif()
install(FILES ${DOVUDIR_DOCS} DESTINATION ${CMAKE_INSTALL_DOCDIR})
