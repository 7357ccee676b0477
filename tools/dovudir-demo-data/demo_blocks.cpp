// The value blocks: per printing its frame setting, sheet count and the oval
// type and OF code of every position. A printing that starts from nothing
// clears the tables and states every position; a printing that the schema
// tables load on top of earlier ones states only what changed.

#include <array>
#include <stdexcept>

#include "datatool/position_line.h"
#include "demo_data.h"
#include "schema/schema_tables.h"
#include "text/text_helpers.h"

namespace dovudir::demo {

namespace {

constexpr char kInverted = '\x19';

struct Oval {
    Text om;
    Text of;
};
using Sheets = std::array<Oval, 201>;  // positions 1-200

// Draws digits one after the other into a pattern such as "#.##" ("1" is a
// digit from 1 up).
Text ofCode(Rng& rng) {
    static const std::vector<Text> patterns = {"1.##", "1#.#", ".###", "1", ""};  // 1.87 12.5 .265 3
    Text code;
    for (char c : rng.pick(patterns)) {
        if (c == '#') code += static_cast<char>('0' + rng.below(10));
        else if (c == '1') code += static_cast<char>('1' + rng.below(9));
        else code += c;
    }
    return code;
}

char unknownMark(Rng& rng) {
    static const std::vector<char> marks = {'?', '?', 'o', 'O', '!'};
    return rng.pick(marks);
}

// The value's plate: oval types by column band, OF codes per position.
struct ValueModel {
    std::vector<Text> ovalTypes;
    Sheets ovals;

    Oval freshOval(int position, Rng& rng) const {
        const int column = (position - 1) % 10 + 1;
        const std::size_t band = column <= 4 ? 0 : column <= 8 ? 1 : 2;
        Oval oval;
        oval.om = rng.chance(7) ? rng.pick(ovalTypes) : ovalTypes[band];
        oval.of = ofCode(rng);
        return oval;
    }
};

ValueModel modelFor(Rng& rng) {
    static const std::vector<Text> pool = {"1", "2", "2a", "2b", "3", "4", "4a", "5", "6", "7",
                                           "8", "9", "10", "11", "12", "13"};
    ValueModel model;
    for (int i = 0; i < 4; ++i) model.ovalTypes.push_back(rng.pick(pool));
    for (int p = 1; p <= 200; ++p) model.ovals[static_cast<std::size_t>(p)] = model.freshOval(p, rng);
    return model;
}

// Chooses the frame setting of each printing: runs of printings share one.
class SettingChooser {
public:
    SettingChooser(const std::vector<FrameSetting>& settings, bool walkAll, Rng& rng)
        : settings_(settings), walkAll_(walkAll), rng_(rng) {}

    Text next(int sheets) {
        if (runLeft_ <= 0 || sheets != runSheets_) startRun(sheets);
        --runLeft_;
        return current_;
    }

private:
    void startRun(int sheets) {
        const FrameSetting* chosen = nullptr;
        for (int attempt = 0; attempt < 1000 && !chosen; ++attempt) {
            const FrameSetting& s = walkAll_ ? settings_[walk_++ % settings_.size()] : rng_.pick(settings_);
            // Single sheets take one-sheet settings, or a two-sheet one whose sheet B serves.
            bool fits = sheets == 2 ? s.sheets == 2 : s.sheets == 1 || s.sheetBOnly || s.number == 18;
            if (fits && s.name != lastName_) chosen = &s;
        }
        if (!chosen) throw std::logic_error("no frame setting fits");
        Text suffix;
        if (chosen->sheetBOnly || (sheets == 1 && chosen->sheets == 2)) suffix = "B";
        else if (chosen->number == 18) suffix = rng_.pick(std::vector<Text>{"", "A", "B"});
        else if (chosen->sheets == 2 && rng_.chance(15)) suffix = "A";
        lastName_ = chosen->name;
        current_ = chosen->name + suffix;
        runSheets_ = sheets;
        runLeft_ = walkAll_ ? 1 + rng_.below(2) : 1 + rng_.below(6);
    }

    const std::vector<FrameSetting>& settings_;
    bool walkAll_;
    Rng& rng_;
    std::size_t walk_ = 0;
    Text lastName_;
    Text current_;
    int runSheets_ = 0;
    int runLeft_ = 0;
};

void writeSpecialPositions(SourceText& source, const ValueModel& model, Rng& rng) {
    static const std::vector<Text> labels = {"R1", "R2", "K`3", "H1", "V2", "S`12"};
    static const std::vector<char> orientations = {' ', ' ', kInverted, 'T', 'U'};
    for (int i = rng.below(3) + 1; i > 0; --i) {
        const Text& label = rng.pick(labels);
        Text line = rng.chance(60) ? "+" + padRight(label, 4) + " " : ". " + padRight(label, 4);
        line += rng.pick(orientations);
        line += rng.chance(15) ? unknownMark(rng) : ' ';
        line += "  ";
        line += padRight(rng.pick(model.ovalTypes), 4);
        line += "    ";
        line += padRight(ofCode(rng), 6);
        source.add(line);
    }
}

void writePosition(SourceText& source, int sheets, int p, const Oval& oval, Rng& rng) {
    const Text code = positionCode(sheets, p);
    const int roll = rng.below(1000);
    if (roll < 12) {
        source.add(positionLine(code, ' ', ' ', unknownMark(rng), "", ""));  // unknown, nothing recorded
    } else if (roll < 20) {
        source.add(positionLine(code, ' ', ' ', unknownMark(rng), oval.om, oval.of));
    } else if (roll < 30) {
        source.add(positionLine(code, ' ', ' ', 'n', oval.om, rng.chance(50) ? Text() : oval.of));
    } else {
        source.add(positionLine(code, ' ', ' ', ' ', oval.om, oval.of));
    }
}

// Ovals with two states: the second is written in front of or behind the first.
void writeTwoStates(SourceText& source, const ValueModel& model, int sheets, Rng& rng) {
    for (int i = rng.below(3) + 1; i > 0; --i) {
        const int p = rng.below(100 * sheets) + 1;
        const char combine = rng.chance(50) ? '<' : '>';
        const Text& om = rng.pick(model.ovalTypes);
        const Text of = ofCode(rng);
        source.add(positionLine(positionCode(sheets, p), combine, ' ', ' ', om, of));
    }
}

void writeInfoLines(SourceText& source, int count, Rng& rng) {
    static const std::vector<Text> texts = {"I pl. 1", "I pl. 2", "I papir", "I tynd", "I nr.", "I"};
    for (int i = 0; i < count; ++i) source.add(rng.pick(texts));
}

struct PrintingPlan {
    Text label;
    bool changesOnly = false;
    bool oHeader = false;
    int sheets = 2;
};

std::vector<PrintingPlan> planPrintings(const DemoValue& value, Rng& rng) {
    std::vector<PrintingPlan> plans;
    int previousNumber = 0;
    for (const Text& label : printingLabels(value.name, value.lastPrinting)) {
        PrintingPlan plan;
        plan.label = label;
        const int number = integerOf(label);
        plan.changesOnly = recordedAsChanges(value.name, label, number == previousNumber);
        plan.sheets = isSingleSheet(value.name, label) ? 1 : 2;
        // The fast skip passes over "O" headers, so only a printing behind
        // another of its number (where no skip can stop) may have one.
        plan.oHeader = plan.changesOnly && number == previousNumber && rng.chance(60);
        previousNumber = number;
        plans.push_back(plan);
    }
    if (plans.empty() || plans.front().changesOnly)
        throw std::logic_error("a block must begin with a printing that starts from nothing");
    return plans;
}

}  // namespace

void writeValueBlock(SourceText& source, const DemoValue& value, const std::vector<FrameSetting>& settings) {
    Rng rng(seedOf(Text("value ") + Text(value.name)));
    ValueModel model = modelFor(rng);
    const bool walkAll = value.lastPrinting > 100;
    SettingChooser chooser(settings, walkAll, rng);

    source.note("Value " + Text(value.name));
    source.valueHeader(value.name);
    source.add("^Made-up  demo    data");
    int previousSheets = 0;
    for (const PrintingPlan& plan : planPrintings(value, rng)) {
        source.add((plan.oHeader ? "O" : "T") + plan.label);
        if (rng.chance(20)) writeInfoLines(source, 1 + rng.below(2), rng);
        source.add("R" + chooser.next(plan.sheets));
        if (!plan.changesOnly || plan.sheets != previousSheets) source.add(plan.sheets == 1 ? "F1" : "F2");
        const int positions = 100 * plan.sheets;

        if (!plan.changesOnly) {
            source.add("X0");
            // Now and then the ovals of a whole sheet are not known.
            int unknownSheet = 0;
            if (plan.sheets == 2 && rng.chance(4)) unknownSheet = rng.chance(50) ? 1 : 2;
            // The third "I" line with "?" marks sheet A unknown, the fourth sheet B.
            static const std::vector<Text> sheetAUnknown = {"I pl. 1", "I papir", "I?ukendt"};
            static const std::vector<Text> sheetBUnknown = {"I pl. 1", "I papir", "I", "I?ukendt"};
            if (unknownSheet != 0)
                for (const Text& line : unknownSheet == 1 ? sheetAUnknown : sheetBUnknown) source.add(line);
            for (int p = 1; p <= positions; ++p) {
                auto& oval = model.ovals[static_cast<std::size_t>(p)];
                if (rng.chance(4)) oval = model.freshOval(p, rng);
                if ((p - 1) / 100 + 1 == unknownSheet) continue;
                writePosition(source, plan.sheets, p, oval, rng);
            }
            if (rng.chance(5)) source.add(rng.chance(50) ? "X9" : "X3");
        } else {
            // A sheet the printing before did not have is stated in full.
            const int firstChange = plan.sheets > previousSheets ? 100 * previousSheets + 1 : positions + 1;
            for (int p = firstChange; p <= positions; ++p)
                writePosition(source, plan.sheets, p, model.ovals[static_cast<std::size_t>(p)], rng);
            for (int i = 3 + rng.below(10); i > 0; --i) {
                const int p = rng.below(positions) + 1;
                auto& oval = model.ovals[static_cast<std::size_t>(p)];
                oval = model.freshOval(p, rng);
                writePosition(source, plan.sheets, p, oval, rng);
            }
            if (rng.chance(35)) {
                static const std::vector<Text> moves = {"X1", "X2", "X4", "X5", "X6", "X7", "X8", "X10"};
                source.add(rng.pick(moves));
            }
        }
        if (rng.chance(15)) writeTwoStates(source, model, plan.sheets, rng);
        if (rng.chance(25)) writeSpecialPositions(source, model, rng);
        previousSheets = plan.sheets;
    }
    source.add("^F");
}

}  // namespace dovudir::demo
