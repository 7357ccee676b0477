#include <gtest/gtest.h>

#include "schema/schema_cell_text.h"

namespace dovudir {
namespace {

TEST(SettingCaption, SheetLetterRenumberingAndTheGraveAccent) {
    struct Case {
        std::string_view name;
        int sheet;
        std::string_view caption;
    };
    const Case cases[] = {
        {"18", 2, "5B"},    {"18", 1, "5A"},     {"18", 0, "5"},      {"5A", 1, "5A"},   {"5A", 2, "5AB"},
        {"7B", 0, "7B"},    {"3`1", 1, "3A`1"},  {"3`1", 2, "3B`1"},  {"3`1", 0, "3`1"}, {"3`1A", 1, "3A`1"},
        {"3`1`2", 1, "3A`1`2"}, {"`5", 1, "`5A"},  {"", 1, "A"},        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on sheet " + std::to_string(c.sheet));
        EXPECT_EQ(settingCaption(c.name, static_cast<Sheet>(c.sheet)), c.caption);
    }
}

}  // namespace
}  // namespace dovudir
