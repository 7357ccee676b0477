#include "search/shown_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "search/search_fixture.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

// The list's line with the columns of the stamps outside the group and
// characters 19 and 55 blank, trailing blanks left out, in UTF-8; whether
// all behind the printing name is printable ASCII.
struct Shown {
    std::string utf8;
    bool plainBehindName;
};
Shown shownLine(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p) {
    const Text line = test::withHiddenColumnsBlank(buildResultLine(place, ovals, frames, p), place.stampCount);
    const bool plain = std::all_of(line.begin() + 7, line.end(), [](char c) { return c >= ' ' && c < '\x7f'; });
    return {cp865ToUtf8(trimRight(line)), plain};
}

// Field texts of the characters that take the writer's other ways: blanks,
// code 0 (which UTF-8 writes as a blank), the inverted arrow, codes outside
// ASCII and either side of its printable ones, the OF point and "/"; now and
// then one longer than a field keeps in place.
class RandomFields {
public:
    explicit RandomFields(unsigned seed) : random_(seed) {}
    Text text() {
        static const char kPlain[] = {' ', '?', '.', '/', 'R', 'T', 'A', '1', '2', '9', '-', 'x'};
        static const char kOthers[] = {'\0', '\x19', '\x9b', '\x7f', '\xff', '\x01', '\x1f', '~'};
        const std::size_t length = pick(10) == 0 ? 16 + pick(5) : pick(6);
        const bool others = pick(8) == 0;
        Text t;
        for (std::size_t i = 0; i < length; ++i)
            t += others && pick(2) == 0 ? kOthers[pick(sizeof kOthers)] : kPlain[pick(sizeof kPlain)];
        return t;
    }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
};

TEST(ShownLineWriter, WritesTheListsLineWithTheHiddenColumnsBlank) {
    RandomFields random(20261221);
    OvalTable ovals;
    FrameTable frames;
    auto fill = [&] {
        for (int p = 0; p < kPositionCount; ++p) {
            OvalEntry& oval = ovals[static_cast<std::size_t>(p)];
            FrameEntry& frame = frames[static_cast<std::size_t>(p)];
            oval.om = random.text();
            oval.of = random.text();
            frame.rm = random.text();
            frame.orientation = random.pick(3) == 0 ? random.text() : Text(1, "  \x19TU"[random.pick(5)]);
            frame.frameUnknown = random.pick(4) == 0 ? "?" : "";
        }
    };
    const char* const kValues[] = {"4ø", "50ø", "2s", "16ø"};
    const char* const kLabels[] = {"1", "12-13", "9b-10", "", "24", "1234567"};
    ShownLineWriter writer;
    std::array<char, ShownLineWriter::kRoom> out;
    int lines = 0, plain = 0;
    for (int round = 0; round < 300; ++round) {
        if (round % 10 == 0) fill();
        HitPlace place;
        place.value = utf8ToCp865(kValues[random.pick(4)]);
        place.printingLabel = kLabels[random.pick(6)];
        place.sheetCount = static_cast<int>(random.pick(4));
        place.stampCount = 1 + static_cast<int>(random.pick(3));
        place.secondState = random.pick(2) == 1;
        writer.startPlace(place);
        // The hits of a pass one after another, as a search hands them on.
        for (int n = 0; n < 20; ++n) {
            const int p = 1 + static_cast<int>(random.pick(kLastPosition));
            const Shown expected = shownLine(place, ovals, frames, p);
            char* end = writer.write(Hit{place, ovals, frames, p}, out.data());
            ASSERT_EQ(std::string(out.data(), static_cast<std::size_t>(end - out.data())), expected.utf8)
                << "stamps " << place.stampCount << ", sheets " << place.sheetCount << ", position " << p;
            ++lines;
            if (expected.plainBehindName) ++plain;
        }
    }
    // Both of the writer's ways were taken many times.
    EXPECT_GT(plain, lines / 20);
    EXPECT_LT(plain, lines - lines / 20);
}

}  // namespace
}  // namespace dovudir
