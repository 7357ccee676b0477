# `make install PREFIX=...`: the program, its data tool, their manual pages,
# the documentation and the made-up demonstration data to try it on.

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

# A copy to try the program on: share/dovudir/RMO-304.DAT, with a README
# that says it is made up and where a collector's own file goes.
if(TARGET demo_data)
  install(FILES ${DOVUDIR_DEMO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/dovudir)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/demo-data-readme.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/dovudir
          RENAME README)
endif()
