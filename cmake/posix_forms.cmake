# What the system offers beyond POSIX, each as DOVUDIR_HAVE_<NAME> = 0 or 1
# for every target; the sources use the POSIX form where a name is 0.
# -DDOVUDIR_PORTABLE_POSIX=ON sets every name to 0, so that the portable forms
# are built and tested on Linux too.
option(DOVUDIR_PORTABLE_POSIX "Build only the portable POSIX forms of the system calls" OFF)

include(CheckCXXSourceCompiles)
function(dovudir_platform_check name source)
  set(have 0)
  if(NOT DOVUDIR_PORTABLE_POSIX)
    check_cxx_source_compiles("${source}" DOVUDIR_SYSTEM_HAS_${name})
    if(DOVUDIR_SYSTEM_HAS_${name})
      set(have 1)
    endif()
  endif()
  target_compile_definitions(dovudir_options INTERFACE DOVUDIR_HAVE_${name}=${have})
endfunction()

# An unnamed file in a folder, given a name by linkat once it is whole (Linux).
dovudir_platform_check(O_TMPFILE "#include <fcntl.h>
#include <unistd.h>
int main() { return ::open(\".\", O_TMPFILE | O_WRONLY, 0600) + ::linkat(AT_FDCWD, \"a\", AT_FDCWD, \"b\", AT_SYMLINK_FOLLOW); }")
# A pipe made with its flags in one call (Linux, the BSDs).
dovudir_platform_check(PIPE2 "#include <fcntl.h>
#include <unistd.h>
int main() { int fds[2]; return ::pipe2(fds, O_CLOEXEC | O_NONBLOCK); }")
# File times to the nanosecond: st_mtim (POSIX 2008: Linux, the BSDs), st_mtimespec (macOS).
dovudir_platform_check(STAT_MTIM "#include <sys/stat.h>
int main() { struct stat s{}; return static_cast<int>(s.st_mtim.tv_nsec + s.st_ctim.tv_nsec); }")
dovudir_platform_check(STAT_MTIMESPEC "#include <sys/stat.h>
int main() { struct stat s{}; return static_cast<int>(s.st_mtimespec.tv_nsec + s.st_ctimespec.tv_nsec); }")
