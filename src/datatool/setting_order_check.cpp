#include "datatool/setting_order_check.h"

#include "datafile/loader_lines.h"
#include "datafile/transform_table.h"
#include "datatool/data_check.h"

namespace dovudir {

namespace {

bool isFramePositionLine(char first) { return first == ' ' || first == 'A' || first == 'B' || (first >= '0' && first <= '9'); }

}  // namespace

void SettingOrderCheck::line(const Text& line, std::uint32_t offset, CheckReport& report) {
    const char first = firstChar(line);
    if (first == 'E') {
        end(report);
        open_ = Setting{Text(trimmedRight(columnView(line, 2, 24))), offset};
        return;
    }
    if (!open_ || isBlankLine(line)) return;
    if (first == 'X') {
        const int n = integerOf(columnView(line, 2, 24));
        if (n == 0) open_.reset();
        else if (changesTable(n)) warn(report);
    } else if (isFramePositionLine(first)) {
        warn(report);
    }
}

void SettingOrderCheck::end(CheckReport& report) {
    if (open_) warn(report);
}

void SettingOrderCheck::warn(CheckReport& report) {
    report.add(CheckFinding::Severity::warning, open_->offset,
               "frame setting " + cp865ToUtf8(open_->name) +
                   " does not begin with X0; it builds on the table of the setting read before it");
    open_.reset();
}

}  // namespace dovudir
