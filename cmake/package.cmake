# `make deb`: a Debian package of what `make install` installs, laid out as
# Debian wants it (under /usr, manual pages and changelog compressed, a
# copyright file), with its library dependencies found by dpkg-shlibdeps.
# The Makefile builds it with the flags of dpkg-buildflags.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovudir)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A placeholder address; a packager who signs the package sets their own.
set(DOVUDIR_MAINTAINER "dovudir-holdet <dovudir@example.org>" CACHE STRING "The package maintainer, name <address>")
set(CPACK_PACKAGE_CONTACT "${DOVUDIR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "finds the printings and sheet positions of Danish two-coloured stamps")
# CPack puts the summary above this text as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A full-screen terminal program for collectors of the Danish two-coloured
stamp issue: from what is known of a stamp, a pair or a strip of three it
lists every printing and sheet position that fits, and it shows the oval
and frame schemas of each printing. The package holds the program, its
data tool dovudir-data and made-up demonstration data to try it on.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A dynamic build depends on the C and C++ libraries it links; a static one
# on nothing, which dpkg-shlibdeps finds just the same.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# CPack's strip keeps the compilers' notes of themselves (.comment, .note),
# which Debian's own strip removes: taken out of the package's programs here.
if(DOVUDIR_PACKAGE AND CMAKE_OBJCOPY)
  foreach(program dovudir dovudir-data)
    if(TARGET ${program})
      add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note $<TARGET_FILE:${program}>
        VERBATIM)
    endif()
  endforeach()
endif()
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
