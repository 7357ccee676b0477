#include "datafile/file_stamp.h"

#include <windows.h>

#include <io.h>

namespace dovudir {

namespace {

// FILETIME counts 100 ns steps from 1601.
std::int64_t nanosecondsSince1970(const FILETIME& time) {
    constexpr std::int64_t kStepsFrom1601To1970 = 116'444'736'000'000'000;
    const auto steps = static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    return (steps - kStepsFrom1601To1970) * 100;
}

}  // namespace

// Windows keeps no change time apart from the last write, which a program
// may set back; the last write stands for both.
bool stampOf(int fd, FileStamp& stamp) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(handle, &info)) return false;
    stamp.volume = info.dwVolumeSerialNumber;
    stamp.index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    stamp.size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    stamp.modifiedNs = nanosecondsSince1970(info.ftLastWriteTime);
    stamp.changedNs = stamp.modifiedNs;
    return true;
}

}  // namespace dovudir
