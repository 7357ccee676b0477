#include "datafile/transform_table.h"

#include <gtest/gtest.h>

#include "text/text_helpers.h"

namespace dovudir {
namespace {

// Every entry names the position it started at.
OvalTable distinctOvals() {
    OvalTable t{};
    for (int p = 0; p < kPositionCount; ++p) {
        auto& e = t[static_cast<std::size_t>(p)];
        e.om = "m" + decimal(p);
        e.of = "f" + decimal(p);
        e.ovalUnknown = p % 7 == 0 ? "?" : "";
    }
    return t;
}

FrameTable distinctFrames() {
    FrameTable t{};
    for (int p = 0; p < kPositionCount; ++p) {
        auto& e = t[static_cast<std::size_t>(p)];
        e.rm = "r" + decimal(p);
        e.rf = "rf" + decimal(p);
        e.orientation = "T";
    }
    return t;
}

int originOf(const OvalEntry& e) { return integerOf(e.om.view().substr(1)); }
int originOf(const FrameEntry& e) { return integerOf(e.rm.view().substr(1)); }

TEST(TransformTable, MovesEntriesOfBothSheets) {
    struct Case { int n; int position; int from; } cases[] = {
        {2, 1, 100}, {2, 100, 1}, {2, 55, 46}, {2, 101, 200}, {2, 190, 111},
        {3, 1, 91}, {3, 95, 5}, {3, 15, 15}, {3, 191, 101},
        {4, 12, 92}, {4, 92, 12}, {4, 1, 1}, {4, 111, 191},
        {5, 1, 91}, {5, 11, 1}, {5, 100, 90}, {5, 101, 191},
        {6, 91, 1}, {6, 1, 11}, {6, 190, 200},
        {7, 100, 30}, {7, 30, 40}, {7, 21, 31}, {7, 11, 11}, {7, 191, 121}, {7, 125, 135},
        {8, 91, 31}, {8, 31, 41}, {8, 21, 21}, {8, 30, 30}, {8, 191, 121}, {8, 121, 131}, {8, 131, 141},
        {9, 91, 100}, {9, 95, 96}, {9, 90, 90}, {9, 191, 200},
        {10, 91, 91}, {10, 195, 195},
        {1, 1, 1}, {1, 91, 91}, {11, 1, 1}, {-2, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("X" + decimal(c.n) + " position " + decimal(c.position));
        OvalTable ovals = distinctOvals();
        transformTable(ovals, c.n);
        EXPECT_EQ(originOf(ovals[static_cast<std::size_t>(c.position)]), c.from);
        FrameTable frames = distinctFrames();
        transformTable(frames, c.n);
        EXPECT_EQ(originOf(frames[static_cast<std::size_t>(c.position)]), c.from);
    }
}

TEST(TransformTable, NeverMovesSpecialPositionsOrTheSink) {
    for (int n = -1; n <= 11; ++n) {
        SCOPED_TRACE("X" + decimal(n));
        FrameTable frames = distinctFrames();
        transformTable(frames, n);
        for (int p : {0, 201, 220, 240}) EXPECT_EQ(frames[static_cast<std::size_t>(p)].rm, "r" + decimal(p));
        if (n == 0) continue;
        OvalTable ovals = distinctOvals();
        transformTable(ovals, n);
        for (int p : {0, 201, 220, 240}) EXPECT_EQ(ovals[static_cast<std::size_t>(p)].om, "m" + decimal(p));
    }
}

TEST(TransformTable, ZeroClearsOvalsUpToTheSpecialPositionsButFramesOnlyOnTheSheets) {
    OvalTable ovals = distinctOvals();
    transformTable(ovals, 0);
    EXPECT_EQ(ovals[0].om, "m0");
    for (int p : {1, 100, 101, 200, 201, 240}) {
        const auto& e = ovals[static_cast<std::size_t>(p)];
        EXPECT_EQ(e.om + e.of + e.ovalUnknown, "") << p;
    }
    FrameTable frames = distinctFrames();
    transformTable(frames, 0);
    for (int p : {1, 200}) {
        const auto& e = frames[static_cast<std::size_t>(p)];
        EXPECT_EQ(e.rm + e.rf + e.orientation, "") << p;
    }
    EXPECT_EQ(frames[201].rm, "r201");
    EXPECT_EQ(frames[0].rm, "r0");
}

TEST(TransformTable, MovesThatUndoEachOther) {
    struct Case { std::vector<int> directives; } cases[] = {
        {{2, 2}}, {{5, 6}}, {{6, 5}}, {{3, 3}}, {{4, 4}}, {{9, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("X" + decimal(c.directives[0]) + " X" + decimal(c.directives[1]));
        OvalTable ovals = distinctOvals();
        for (int n : c.directives) transformTable(ovals, n);
        for (int p = 0; p < kPositionCount; ++p) EXPECT_EQ(originOf(ovals[static_cast<std::size_t>(p)]), p);
    }
    // One step alone does move entries, so the round trips above prove something.
    OvalTable once = distinctOvals();
    transformTable(once, 5);
    EXPECT_EQ(originOf(once[1]), 91);
}

TEST(TransformTable, TurnsFrameOrientations) {
    const Text down = "\x19";
    struct Case { Text before, afterTwo, afterTwoTwice, afterTen; } cases[] = {
        {"", down, " ", down},       {" ", down, " ", down},    {"R", down, " ", down},
        {down, " ", down, " "},      {"O", "O", "O", " "},      {"T", "U", "T", "U"},
        {"U", "T", "U", "T"},        {"x", "x", "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("orientation '" + c.before + "'");
        FrameTable frames{};
        frames[1].orientation = c.before;    // moves to 100 under X2
        frames[101].orientation = c.before;  // sheet B: moves to 200
        transformTable(frames, 2);
        EXPECT_EQ(frames[100].orientation, c.afterTwo);
        EXPECT_EQ(frames[200].orientation, c.afterTwo);
        transformTable(frames, 2);
        EXPECT_EQ(frames[1].orientation, c.afterTwoTwice);
        EXPECT_EQ(frames[101].orientation, c.afterTwoTwice);

        FrameTable row10{};
        for (int p : {85, 95, 195, 205}) row10[static_cast<std::size_t>(p)].orientation = c.before;
        transformTable(row10, 10);
        EXPECT_EQ(row10[95].orientation, c.afterTen);
        EXPECT_EQ(row10[195].orientation, c.afterTen);
        EXPECT_EQ(row10[85].orientation, c.before);   // not in row 10
        EXPECT_EQ(row10[205].orientation, c.before);  // special position
    }
}

TEST(TransformTable, OtherDirectivesLeaveOrientationsAlone) {
    for (int n : {1, 3, 5, 9}) {
        FrameTable frames{};
        for (int p = 1; p <= 200; ++p) frames[static_cast<std::size_t>(p)].orientation = "T";
        transformTable(frames, n);
        for (int p = 1; p <= 200; ++p) EXPECT_EQ(frames[static_cast<std::size_t>(p)].orientation, "T") << n << " " << p;
    }
}

}  // namespace
}  // namespace dovudir
