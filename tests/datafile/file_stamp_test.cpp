#include "datafile/file_stamp.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

TEST(FileStamp, IsSettledOnlyWellAfterTheFileLastChanged) {
    using namespace std::chrono_literals;
    const auto takenAt = std::chrono::system_clock::from_time_t(1'700'000'000);
    struct Case {
        const char* name;
        std::chrono::system_clock::duration changedBefore;  // how long before the stamp
        bool settled;
    } cases[] = {
        {"changed in the same step of the clock", 0s, false},
        {"changed a second before", 1s, false},
        {"changed three seconds before", 3s, false},
        {"changed a minute before", 60s, true},
        {"changed after the stamp, by another clock", -5s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto changed = std::chrono::duration_cast<std::chrono::nanoseconds>(
            (takenAt - c.changedBefore).time_since_epoch());
        FileStamp stamp;
        stamp.changedNs = changed.count();
        EXPECT_EQ(stampSettled(stamp, takenAt), c.settled);
    }
}

}  // namespace
}  // namespace dovudir
