# `make install PREFIX=...`: the program, its data tool, their manual pages
# and the documentation.

include(GNUInstallDirs)

install(TARGETS dovudir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET dovudir-data)
  install(TARGETS dovudir-data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/docs/dovudir.1 ${CMAKE_SOURCE_DIR}/docs/dovudir-data.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Looked for at install time, so a file added after configuring is installed too.
install(FILES ${CMAKE_SOURCE_DIR}/docs/data-file.md DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
