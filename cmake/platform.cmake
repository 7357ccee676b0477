# Which sources each platform builds: the system interfaces differ, the rest
# is shared. A file whose name has the word "windows" (windows_console.cpp,
# replace_file_windows.cpp) is built for Windows only, one with "posix"
# everywhere else; the POSIX-only files whose names say what they do rather
# than where are listed here.
set(DOVUDIR_POSIX_ONLY_FILES
  src/console/terminal_console.cpp src/console/terminal_console.h
  src/console/terminal_guard.cpp src/console/terminal_guard.h
  src/main.cpp)

# Keeps in the list named by var only the files of this platform.
function(dovudir_keep_platform_files var)
  set(kept)
  foreach(file ${${var}})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${file})
    get_filename_component(stem ${file} NAME_WE)
    if(WIN32)
      if(stem MATCHES "(^|_)posix(_|$)" OR relative IN_LIST DOVUDIR_POSIX_ONLY_FILES)
        continue()
      endif()
    elseif(stem MATCHES "(^|_)windows(_|$)")
      continue()
    endif()
    list(APPEND kept ${file})
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# The program's entry: the terminal's on POSIX systems, the console's on Windows.
if(WIN32)
  set(DOVUDIR_MAIN_SOURCE ${CMAKE_SOURCE_DIR}/src/main_windows.cpp)
else()
  set(DOVUDIR_MAIN_SOURCE ${CMAKE_SOURCE_DIR}/src/main.cpp)
endif()

# A Windows build made elsewhere runs its own programs (the demonstration
# data, the tests) under wine, in a wine prefix of its own inside the build.
if(WIN32 AND CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(DOVUDIR_WINE wine)
  if(DOVUDIR_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all ${DOVUDIR_WINE})
  endif()
endif()
