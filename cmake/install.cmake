# `make install PREFIX=...`: the program, its data tool, their manual pages,
# the documentation and the made-up demonstration data to try it on.

include(GNUInstallDirs)

install(TARGETS dovudir RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET dovudir-data)
  install(TARGETS dovudir-data RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# A package build (DOVUDIR_PACKAGE, set by `make deb`) installs the manual
# pages and a changelog compressed, and a copyright file, as Debian wants.
option(DOVUDIR_PACKAGE "Install in the layout of a Debian package" OFF)
find_program(DOVUDIR_GZIP gzip)
if(DOVUDIR_PACKAGE AND NOT DOVUDIR_GZIP)
  message(FATAL_ERROR "A package build needs gzip")
endif()
set(pages ${CMAKE_SOURCE_DIR}/docs/dovudir.1 ${CMAKE_SOURCE_DIR}/docs/dovudir-data.1)
if(DOVUDIR_PACKAGE)
  set(packed ${CMAKE_BINARY_DIR}/packed)
  file(MAKE_DIRECTORY ${packed})
  set(packed_pages)
  foreach(page ${pages})
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${packed}/${name}.gz
      COMMAND ${DOVUDIR_GZIP} -9nc ${page} > ${packed}/${name}.gz
      DEPENDS ${page} VERBATIM)
    list(APPEND packed_pages ${packed}/${name}.gz)
  endforeach()
  add_custom_command(OUTPUT ${packed}/changelog.gz
    COMMAND ${DOVUDIR_GZIP} -9nc ${CMAKE_SOURCE_DIR}/docs/changelog > ${packed}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/changelog VERBATIM)
  add_custom_target(packed_docs ALL DEPENDS ${packed_pages} ${packed}/changelog.gz)
  install(FILES ${packed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${packed}/changelog.gz ${CMAKE_SOURCE_DIR}/docs/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Looked for at install time, so a file added after configuring is installed too.
install(FILES ${CMAKE_SOURCE_DIR}/docs/data-file.md DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)

# A copy to try the program on: share/dovudir/RMO-304.DAT, and beside the
# other documentation a README that says it is made up and where a
# collector's own file goes.
# The program names that copy when it finds no data file.
target_compile_definitions(dovudir_shell PRIVATE
  DOVUDIR_INSTALLED_DEMO_DATA="${CMAKE_INSTALL_FULL_DATADIR}/dovudir/RMO-304.DAT")
if(TARGET demo_data)
  install(FILES ${DOVUDIR_DEMO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/dovudir)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/demo-data-readme.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
          RENAME README.demo-data)
endif()
