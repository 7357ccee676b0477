# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the posix
# thread model, whose C++ library has std::thread and std::mutex):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DOVUDIR_MINGW_TRIPLE x86_64-w64-mingw32)

find_program(CMAKE_CXX_COMPILER NAMES ${DOVUDIR_MINGW_TRIPLE}-g++-posix ${DOVUDIR_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${DOVUDIR_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${DOVUDIR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs are run where they are built, under wine, and copied to
# Windows machines that have nothing of mingw: everything linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
