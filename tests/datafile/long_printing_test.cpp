// Printings of very many lines: each line costs the same however many came
// before it, and the signal that ends the run ends such a printing at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "datafile/loader_fixture.h"
#include "datafile/printing_loader.h"

namespace dovudir {
namespace {

using test::FixtureBlock;
using test::LoaderFixture;
using test::positionLine;

// A file whose one printing joins a state in front of A1's oval n times, or
// whose one frame setting joins one in front of A1's frame type n times.
struct ManyLines {
    std::vector<Text> frames;
    std::vector<FixtureBlock> blocks;
};

ManyLines ovalLines(int n) {
    std::vector<Text> block = {"T1", "X0"};
    block.insert(block.end(), static_cast<std::size_t>(n), positionLine("A  1", '<', ' ', ' ', "12", "a"));
    block.insert(block.end(), {"T2", "^F"});
    return {{"E1", "^F"}, {{"1c", block}}};
}

ManyLines frameLines(int n) {
    std::vector<Text> frames = {"^ frames", "E1", "X0"};
    frames.insert(frames.end(), static_cast<std::size_t>(n), positionLine("A  1", '<', ' ', ' ', "5D", ""));
    frames.insert(frames.end(), {"E2", "^F"});
    return {frames, {{"1c", {"T1", "R1", "T2", "^F"}}}};
}

// The fastest of three passes over the file's block, in microseconds.
double passMicroseconds(const ManyLines& lines) {
    LoaderFixture f(lines.frames, lines.blocks);
    double best = 1e18;
    for (int run = 0; run < 3; ++run) {
        f.state().loader.frameSetLoaded.clear();  // the setting is read every time
        const auto start = std::chrono::steady_clock::now();
        f.startPass("1c");
        EXPECT_EQ(f.next(), 1);
        best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Four times the lines take about four times as long; when each line copied
// the states joined before it, they took sixteen times as long.
TEST(LongPrintings, EachJoiningLineCostsTheSameHoweverManyCameBefore) {
    struct Case { const char* name; ManyLines (*lines)(int); } cases[] = {
        {"oval types joined in front", ovalLines},
        {"frame types joined in front", frameLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double few = passMicroseconds(c.lines(20'000));
        const double many = passMicroseconds(c.lines(80'000));
        EXPECT_LT(many, 8 * few) << few << " us for 20,000 lines, " << many << " us for 80,000";
        EXPECT_LT(many, 1e6) << "80,000 lines take well under a second";
    }
}

TEST(LongPrintings, TheSignalThatEndsTheRunEndsALongPrinting) {
    struct Case { const char* name; ManyLines lines; } cases[] = {
        {"a printing's lines", ovalLines(10'000)},
        {"a frame setting's lines", frameLines(10'000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderFixture f(c.lines.frames, c.lines.blocks);
        volatile std::sig_atomic_t signal = 0;
        f.state().stopSignal = &signal;
        f.startPass("1c");
        EXPECT_EQ(f.next(), 1);  // no signal: the whole printing
        EXPECT_EQ(f.state().ovals[1].om.size() + f.state().frames[1].rm.size(), 10'000u * 3);
        signal = SIGTERM;
        f.state().loader.frameSetLoaded.clear();
        f.startPass("1c");
        try {
            f.next();
            ADD_FAILURE() << "the printing was read to its end";
        } catch (const LoadingStopped& stopped) {
            EXPECT_EQ(stopped.signal, SIGTERM);
        }
    }
}

}  // namespace
}  // namespace dovudir
