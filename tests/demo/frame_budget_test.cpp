// What the form costs the terminal on the demonstration data, through the
// real renderer. Byte counts do not depend on the machine, so they are held
// to budgets here; `make bench` reports the same figures.

#include <gtest/gtest.h>

#include "support/frame_costs.h"

namespace dovudir {
namespace {

TEST(FrameBudgets, TheFormCostsTheTerminalNoMoreThanItsBudget) {
    const test::FrameCosts costs =
        test::measureFrameCosts(std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT");
    ASSERT_GT(costs.searchFrames, 2u);  // the search showed its progress
    ASSERT_GT(costs.searchChangedCells, 0u);
    struct Budget {
        const char* what;
        double figure;
        double most;
    };
    const Budget budgets[] = {
        {"bytes for an arrow key", static_cast<double>(costs.arrowKey), 40},
        {"bytes for a typed character", static_cast<double>(costs.typedCharacter), 48},
        {"bytes per changed cell over a search",
         static_cast<double>(costs.searchBytes) / static_cast<double>(costs.searchChangedCells), 4},
        {"bytes for a full repaint", static_cast<double>(costs.fullRepaint), 4000},
    };
    for (const Budget& budget : budgets) EXPECT_LE(budget.figure, budget.most) << budget.what;
}

}  // namespace
}  // namespace dovudir
