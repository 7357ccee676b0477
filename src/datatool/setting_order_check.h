#pragma once
// Frame settings whose table depends on the setting read before them: the
// frame reader clears its table only at an "X0" line, so a setting whose
// lines reach the table before one (or that has none) builds on whatever
// was read last, which depends on the order in which printings name them.

#include <cstdint>
#include <optional>

#include "text/cp865.h"

namespace dovudir {

struct CheckReport;

class SettingOrderCheck {
public:
    // One line of the frame section, in file order.
    void line(const Text& line, std::uint32_t offset, CheckReport& report);
    // The frame section has ended, by its end mark or otherwise.
    void end(CheckReport& report);

private:
    struct Setting {
        Text name;
        std::uint32_t offset = 0;  // of its header
    };
    // The current setting while none of its lines has cleared or read the table.
    std::optional<Setting> open_;

    void warn(CheckReport& report);
};

}  // namespace dovudir
