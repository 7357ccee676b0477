// The frame section: every frame setting with the frame type, orientation,
// RF text and mark of each of its positions.

#include <algorithm>

#include "datatool/position_line.h"
#include "demo_data.h"
#include "text/text_helpers.h"

namespace dovudir::demo {

namespace {

constexpr char kUpright = ' ';
constexpr char kInverted = '\x19';

// The numbers the schema shows for renumbered settings are not used as names.
constexpr int kShownOnlyNumbers[] = {5, 28, 29, 31, 39, 41, 42, 43};
constexpr int kOneSheetNumbers[] = {3, 8, 13, 23, 33, 38, 48, 53, 63, 68, 78, 83, 93};
constexpr int kSheetBOnlyNumbers[] = {20, 35, 50, 66};
// Settings whose name carries a grave accent, behind the plain one of the same number.
constexpr std::string_view kGraveNames[] = {"7`", "23`", "65`"};
constexpr int kLastNumber = 99;

template <typename Range>
bool contains(const Range& range, int number) {
    return std::find(std::begin(range), std::end(range), number) != std::end(range);
}

const std::vector<Text>& frameTypes() {
    // "3`1" is how the file writes frame type 3h; "4`B" loses its accent.
    static const std::vector<Text> types = {"1A", "1B", "2A", "2C",  "3`1", "4B",  "4D", "5D",
                                            "5D1", "6A", "6C", "7B", "8D",  "2B1", "4`B"};
    return types;
}

char frameMark(Rng& rng) {
    int roll = rng.below(1000);
    if (roll < 930) return ' ';
    if (roll < 960) return '*';
    if (roll < 975) return '?';
    if (roll < 985) return 'o';
    if (roll < 990) return 'O';
    return '!';
}

enum class Orientations { upright, inverted, thick, lowerRowsInverted };

char orientationAt(Orientations kind, int row, Rng& rng) {
    switch (kind) {
        case Orientations::inverted: return rng.chance(3) ? kUpright : kInverted;
        case Orientations::thick: return rng.chance(30) ? 'U' : 'T';
        case Orientations::lowerRowsInverted: return row > 5 ? kInverted : kUpright;
        case Orientations::upright: break;
    }
    return rng.chance(2) ? kInverted : kUpright;
}

Text rfText(const FrameSetting& setting, int position, Rng& rng) {
    int roll = rng.below(100);
    if (roll < 5) return decimal(setting.number) + "." + decimal((position - 1) % 100 + 1);
    if (roll < 7) {
        static const std::vector<Text> codes = {".265", "1.5", "a", "2.b", ".3"};
        return rng.pick(codes);
    }
    return "";
}

// Writes one sheet's lines; position numbers are those of the setting's lines.
void writeSheet(SourceText& source, const FrameSetting& setting, int firstPosition, Orientations kind,
                const std::vector<Text>& types, Rng& rng) {
    for (int p = firstPosition; p < firstPosition + 100; ++p) {
        const int row = (p - 1) % 100 / 10 + 1;
        const int column = (p - 1) % 10 + 1;
        const Text& type = rng.chance(8) ? rng.pick(frameTypes())
                                         : types[static_cast<std::size_t>(column <= 3 ? 0 : column <= 7 ? 1 : 2)];
        // One draw after the other: the order of a call's arguments is not fixed.
        const char orientation = orientationAt(kind, row, rng);
        const char mark = frameMark(rng);
        const Text rf = rfText(setting, p, rng);
        source.add(positionLine(positionCode(setting.sheets, p), ' ', orientation, mark, type, rf));
    }
}

void writeSetting(SourceText& source, const FrameSetting& setting) {
    Rng rng(seedOf("setting " + setting.name));
    source.add("E" + setting.name);
    source.add(setting.sheets == 1 ? "F1" : "F2");
    source.add(rng.chance(50) ? "M1" : "M2");
    source.add("X0");

    const bool turnedHalfRound = setting.name.starts_with("44");
    Orientations kind = Orientations::upright;
    if (!turnedHalfRound) {
        int roll = rng.below(100);
        kind = roll < 12 ? Orientations::inverted : roll < 20 ? Orientations::thick
             : roll < 26 ? Orientations::lowerRowsInverted : Orientations::upright;
    }
    std::vector<Text> types;
    for (int i = 0; i < 3; ++i) types.push_back(rng.pick(frameTypes()));

    // Setting 18's two sheets come from one cliché, so its sheet B standing
    // in for sheet A shows the same frames.
    Rng sheetA = rng;
    writeSheet(source, setting, 1, kind, types, rng);
    if (setting.sheets == 2) {
        if (setting.number == 18) writeSheet(source, setting, 101, kind, types, sheetA);
        else writeSheet(source, setting, 101, kind, types, rng);
    }

    // Positions that show two frame types.
    if (rng.chance(25)) {
        for (int i = rng.below(3) + 1; i > 0; --i) {
            const int p = rng.below(100 * setting.sheets) + 1;
            const char combine = rng.chance(50) ? '>' : '<';
            const Text& type = rng.pick(frameTypes());
            source.add(positionLine(positionCode(setting.sheets, p), combine, kUpright, ' ', type, ""));
        }
    }
    if (turnedHalfRound) source.add("X2");
    else if (rng.chance(6)) source.add(rng.chance(50) ? "X9" : "X10");
}

}  // namespace

std::vector<FrameSetting> frameSettings() {
    std::vector<FrameSetting> settings;
    for (int number = 1; number <= kLastNumber; ++number) {
        if (contains(kShownOnlyNumbers, number)) continue;
        FrameSetting setting;
        setting.name = decimal(number);
        setting.number = number;
        setting.sheets = contains(kOneSheetNumbers, number) ? 1 : 2;
        setting.sheetBOnly = contains(kSheetBOnlyNumbers, number);
        settings.push_back(setting);
        for (std::string_view grave : kGraveNames) {
            if (integerOf(grave) != number) continue;
            FrameSetting accented = setting;
            accented.name = Text(grave);
            settings.push_back(accented);
        }
    }
    return settings;
}

void writeFrameSection(SourceText& source, const std::vector<FrameSetting>& settings) {
    for (const FrameSetting& setting : settings) {
        source.note("Frame setting " + setting.name);
        writeSetting(source, setting);
    }
    source.add("^F");
}

}  // namespace dovudir::demo
