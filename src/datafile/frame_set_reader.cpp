#include "datafile/frame_set_reader.h"

#include <bit>
#include <cstring>

#include "datafile/data_file.h"
#include "datafile/loader_lines.h"
#include "datafile/record_codec.h"
#include "datafile/record_reader.h"
#include "datafile/transform_table.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

// In a frame section whose settings rise in number, a setting that exists is
// found before the reader goes back to the start a second time (and once it
// is found, one more wrap may come before the next header ends it). A third
// return means the section does not hold the setting, so the reader stops.
constexpr int kMaxReturnsToStart = 3;

// The lines that end a skip to a setting: headers, in either case, and the end mark.
constexpr RunStops kSettingHeaders{'E', 'e'};

// The frame type in columns 11-14 as the table keeps it: without trailing
// blanks, and without the accent a few types hold ("3`1" is "3h"). Those
// are spelt out into rm; the others are the record's own characters. Either
// way four characters may be read from where the type starts.
inline std::string_view frameTypeOf(const char* chars, std::array<char, 4>& rm) {
    const auto word = static_cast<std::uint32_t>(charsAsWord<4>(chars + 8));
    const std::size_t n = static_cast<std::size_t>(std::bit_width(bytesOtherThan(word, ' ')) + 7) / 8;
    const std::size_t at = firstZeroByte(bytesOtherThan(word, kGraveAccent));
    if (at + 1 >= n) return std::string_view(chars + 8, n);
    rm.fill(' ');
    if (n == 3 && chars[8] == '3' && chars[10] == '1') {
        rm[0] = '3';
        rm[1] = 'h';
        return std::string_view(rm.data(), 2);
    }
    for (std::size_t i = 0, k = 0; i < n; ++i)
        if (i != at) rm[k++] = chars[8 + i];
    return std::string_view(rm.data(), n - 1);
}

// numberOf of a setting's name, with the whole numbers most names are read
// in line.
double settingNumber(std::string_view name) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    long long whole = 0;
    while (i < name.size() && i < 15 && isDigit(name[i])) whole = whole * 10 + (name[i++] - '0');
    if (i == 0) return numberOf(name);
    if (i < name.size()) {
        const char next = name[i];
        if (isDigit(next) || next == '.' || next == 'E' || next == 'e' || next == 'D' || next == 'd') return numberOf(name);
    }
    return static_cast<double>(whole);
}

// The table entry a frame position line names. With one sheet the code is
// the position number alone, on sheet A; with two, "A 12" or "B 12", any
// other code names the sink.
template <int kSheets>
inline int frameIndexOf(const char* chars) {
    if constexpr (kSheets == 1) {
        return fieldNumber<3>(chars);
    } else {
        if (chars[0] != 'A' && chars[0] != 'B') return 0;
        return (chars[0] == 'B' ? kSheetPositions : 0) + fieldNumber<3>(chars + 1);
    }
}

// Sheet positions an "X0" emptied whose entries are not emptied yet (see
// FrameReader::unemptied_).
using Unemptied = std::array<bool, (kLastSheetPosition + 8) / 8 * 8>;  // read eight at a time

// A frame position line, from its record's characters, into the table
// starting at table. Kept in the loop that reads them, as a call would cost
// a good part of what a line costs.
template <int kSheets>
[[gnu::always_inline]] inline void framePositionLine(FrameEntry* table, Unemptied& unemptied, const char* chars) {
    // Unsigned, so that a negative number is out of range too.
    const auto index = static_cast<unsigned>(frameIndexOf<kSheets>(chars));
    if (index > kLastPosition) return;
    const char mark = chars[7];
    FrameEntry& entry = table[index];
    entry.frameUnknown.assignFirst<1>("?", isUnknownMark(mark) ? 1 : 0);
    if (index - 1 >= kLastSheetPosition) return;
    std::array<char, 4> spelt;
    const std::string_view rm = frameTypeOf(chars, spelt);
    const char combine = chars[5];
    if (combine == '<' || combine == '>') {
        // The only field a line builds on: the one an "X0" must have emptied first.
        if (unemptied[index]) entry.rm.clear();
        combineInto(combine, entry.rm, rm);
    } else {
        entry.rm.assignFirst<4>(rm.data(), rm.size());
    }
    entry.orientation.assign(chars[6]);
    entry.rf.assignFirst<6>(chars + 12, 6);
    entry.frameMark.assign(mark);
    // Every field is set.
    unemptied[index] = false;
}

inline void framePositionLine(FrameTable& frames, Unemptied& unemptied, int sheetCount, const char* chars) {
    if (sheetCount == 1) framePositionLine<1>(frames.data(), unemptied, chars);
    else framePositionLine<2>(frames.data(), unemptied, chars);
}

bool isFramePositionStart(char c) { return c == ' ' || c == 'A' || c == 'B' || (c >= '0' && c <= '9'); }

// Applies the position lines from readPos on, and returns the characters of
// the first other line, null where the file ends first. readPos follows each
// line, so that a damaged record leaves it there. These are nearly all of
// the section: the loop keeps to what it needs.
template <int kSheets>
const char* applyFramePositionLines(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t& readPos,
                                    FrameTable& frames, Unemptied& unemptied) {
    FrameEntry* const table = frames.data();
    RecordLines lines(file, cache, ioErrorFlag, readPos);
    for (;;) {
        readPos = lines.at();
        const char* chars = lines.next();
        if (!chars || !isFramePositionStart(chars[0])) return chars;
        framePositionLine<kSheets>(table, unemptied, chars);
    }
}

// The same outside a setting, where position lines are passed.
const char* passPositionLines(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t& readPos) {
    RecordLines lines(file, cache, ioErrorFlag, readPos);
    for (;;) {
        readPos = lines.at();
        const char* chars = lines.next();
        if (!chars || !isFramePositionStart(chars[0])) return chars;
    }
}

class FrameReader {
public:
    FrameReader(const DataFile& file, RecordCache& cache, LoaderState& loader, FrameTable& frames, int& ioErrorFlag)
        : file_(file), cache_(cache), loader_(loader), frames_(frames), ioErrorFlag_(ioErrorFlag) {
        const std::string_view line = loader.currentLine;
        if (line.size() <= entryChars_.size()) entrySize_ = line.copy(entryChars_.data(), line.size());
        else entryLong_ = line;
    }
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;
    // However the reader ends, the table it leaves is the one its lines give.
    ~FrameReader() { emptyTheRest(); }

    bool run();

private:
    enum class Step { read, sift, apply };
    enum class Outcome { goOn, done, givenUp, doneAsBefore };
    static constexpr std::uint32_t kNowhere = 0xFFFF'FFFFu;

    void read(std::uint32_t offset) {
        readRecordInto(file_, cache_, ioErrorFlag_, offset, loader_.currentLine, Recall::yes);
        loader_.frameReadPos = offset + static_cast<std::uint32_t>(kRecordSize);
    }

    void readPositionLines();

    // Reading starts again from the top of the file; false when that has
    // happened once too often.
    bool backToStart() {
        linesFrom(kNowhere);
        appliedSinceReturn_ = false;
        if (++returnsToStart_ >= kMaxReturnsToStart) return false;
        read(0);
        return true;
    }

    bool found() const { return loader_.frameSetLoaded == loader_.frameSetWanted; }

    std::uint32_t nextSettingStop(std::uint32_t from);
    Outcome settingHeader();
    void transformLines(int n);
    void emptyTheRest();
    bool giveUp();
    bool appliesWhatItPassed() const;
    bool appliedTwiceIsAppliedOnce() const;

    void linesFrom(std::uint32_t offset) {
        linesFrom_ = offset;
        seen_ = {};
    }
    void positionLineSeen() {
        if (!seen_.sheetsGiven) seen_.positionBeforeSheets = true;
    }

    const DataFile& file_;
    RecordCache& cache_;
    LoaderState& loader_;
    FrameTable& frames_;
    int& ioErrorFlag_;
    // The line the reader started from, which giving up puts back: a line of
    // the file is kept in place, a longer one in a text of its own.
    std::array<char, kLineWidth> entryChars_;
    std::size_t entrySize_ = 0;
    Text entryLong_;
    int returnsToStart_ = 0;
    Step next_ = Step::read;
    // A setting passed is read again after the trip back to the start of the
    // section: the lines from linesFrom_ on are those applied behind the last
    // header taken; passedFrom_ to passedTo_ (the header that sent the reader
    // back) those applied before the last trip.
    std::uint32_t linesFrom_ = kNowhere;
    std::uint32_t passedFrom_ = kNowhere;
    std::uint32_t passedTo_ = kNowhere;
    bool appliedSinceReturn_ = false;
    // What the lines from linesFrom_ on hold, noted as they are applied: the
    // records a trip back would meet again are those lines, up to the header.
    struct LinesSeen {
        bool cleared = false;               // an "X0"
        bool sheetsGiven = false;           // an "F" line
        bool positionBeforeSheets = false;  // a position line before the first "F" line
    };
    LinesSeen seen_;
    LinesSeen passedSeen_;  // those of passedFrom_ to passedTo_
    // An "X0" is followed by the position lines that set every field of the
    // entries it empties, so it only marks them: what no line sets by the
    // time the table is moved or the reader ends is emptied then.
    Unemptied unemptied_{};
    bool anyUnemptied_ = false;
};

bool FrameReader::run() {
    if (!loader_.frameSetLoaded.empty()) linesFrom(loader_.frameReadPos);
    // The line the last run stopped at is taken first; it lies before
    // linesFrom_, so what it holds is not noted among the lines from there.
    bool resumeLine = false;
    if (loader_.frameResumePending) {
        loader_.currentLine = loader_.frameResumeLine;
        loader_.frameResumePending = false;
        next_ = Step::apply;
        resumeLine = true;
    }
    for (;;) {
        if (next_ == Step::read) {
            readPositionLines();
            // The end of the frame section: go round to its start. A section
            // that is nothing but its end mark holds no setting at all.
            if (beginsWithEndMark(loader_.currentLine) && (!backToStart() || beginsWithEndMark(loader_.currentLine)))
                return giveUp();
        }
        const char kind = firstChar(loader_.currentLine);
        if (next_ != Step::apply) {
            bool outsideSettings = loader_.frameSetLoaded.empty() && kind != 'E' && kind != 'M';
            if (outsideSettings || kind == '^') {
                next_ = Step::read;
                continue;
            }
        }
        next_ = Step::read;
        const std::string_view rest = columnView(loader_.currentLine, 2, 24);
        switch (kind) {
        case 'E':
            switch (settingHeader()) {
            case Outcome::done: return true;
            case Outcome::givenUp: return giveUp();
            case Outcome::doneAsBefore:
                // The lines up to the header that sent it back would leave
                // everything as they left it: on to that header at once.
                read(passedTo_);
                return true;
            case Outcome::goOn: break;
            }
            break;
        case 'F':
            loader_.frameSheetCount = integerOf(rest) == 1 ? 1 : 2;
            appliedSinceReturn_ = true;
            seen_.sheetsGiven = true;
            break;
        case 'M':
            loader_.marginSide = integerOf(rest);
            appliedSinceReturn_ = true;
            break;
        case 'X': {
            const int n = integerOf(rest);
            transformLines(n);
            appliedSinceReturn_ = true;
            if (n == 0) seen_.cleared = true;
            break;
        }
        case ' ': case 'A': case 'B':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': {
            const std::array<char, 18> chars = charsOfLine(loader_.currentLine);
            framePositionLine(frames_, unemptied_, loader_.frameSheetCount, chars.data());
            appliedSinceReturn_ = true;
            positionLineSeen();
            break;
        }
        default: break;
        }
        if (resumeLine) {
            seen_ = {};
            resumeLine = false;
        }
    }
}

FrameReader::Outcome FrameReader::settingHeader() {
    // The header after the wanted setting ends it; it stays in currentLine
    // for the next run to start from.
    if (found()) return Outcome::done;
    // The name is set in place, so that it keeps its room from one header
    // to the next.
    Text& loaded = loader_.frameSetLoaded;
    loaded.assign(columnView(loader_.currentLine, 2, 24));
    const double wanted = numberOf(loader_.frameSetWanted);
    const double number = settingNumber(loaded);
    const int returnsBefore = returnsToStart_;
    if (number > wanted) {
        // Passed it: start again from the second record of the file.
        passedFrom_ = linesFrom_;
        passedSeen_ = seen_;
        passedTo_ = loader_.frameReadPos - static_cast<std::uint32_t>(kRecordSize);
        if (!backToStart()) return Outcome::givenUp;
    } else if (number < wanted) {
        // The name of the last header passed, taken as loaded when the skip
        // ends at the end mark.
        std::array<char, kLineWidth> passed;
        std::size_t passedSize = 0;
        bool anyPassed = false;
        for (;;) {
            const std::uint32_t at = nextSettingStop(loader_.frameReadPos);
            loader_.frameReadPos = at + static_cast<std::uint32_t>(kRecordSize);
            const char c = firstChar(loader_.currentLine);
            if (c == 'E' || c == 'e') {
                const std::string_view name = columnView(loader_.currentLine, 2, 24);
                if (settingNumber(name) >= wanted) {
                    loaded.assign(name);
                    break;
                }
                passedSize = name.copy(passed.data(), passed.size());
                anyPassed = true;
            } else if (beginsWithEndMark(loader_.currentLine)) {
                if (anyPassed) loaded.assign(passed.data(), passedSize);
                // No setting up to the end reaches the wanted number: go
                // round rather than read on into the value blocks.
                if (!backToStart() || beginsWithEndMark(loader_.currentLine)) return Outcome::givenUp;
                next_ = Step::sift;
                break;
            }
        }
    }
    loaded.resize(trimmedRight(loaded).size());
    // The lines applied from here on are noted, so that a trip back can tell
    // whether it meets them again; lines behind a trip back are not.
    const bool wentBack = returnsToStart_ != returnsBefore;
    if (!wentBack && appliesWhatItPassed()) return Outcome::doneAsBefore;
    linesFrom(!wentBack && !loaded.empty() ? loader_.frameReadPos : kNowhere);
    return Outcome::goOn;
}

// The skip to a setting looks only at headers and the end mark: the offset
// of the first from `from` on, whose line goes into currentLine. The lines
// between two headers that a skip has passed once are a run it passes in
// one step the next time round, to the line that ended it; the other lines
// it passes, known or not, go through readRecordsUntil, which reads only
// those not known.
std::uint32_t FrameReader::nextSettingStop(std::uint32_t from) {
    const std::uint32_t start = loader_.frameSkips.endFrom(from);
    loader_.frameReadPos = start;
    if (start != from) {
        // The run known, its end is already remembered.
        const char* chars = readRecordChars(file_, cache_, ioErrorFlag_, start);
        if (!chars) {
            loader_.currentLine = endOfFileLine();
            return start;
        }
        if (kSettingHeaders.endsAt(std::string_view(chars, 2))) {
            layOutInto(chars, loader_.currentLine);
            return start;
        }
    }
    const std::uint32_t at =
        readRecordsUntil(file_, cache_, ioErrorFlag_, start, loader_.currentLine, kSettingHeaders, Recall::yes);
    // The line at `at` ends the skip, so the lines before it are a run; it
    // is remembered where the lines are kept, which stay as they are.
    if (at > from && cache_.keeps(from)) loader_.frameSkips.remember(from, at);
    return at;
}

// True when the reader, back at the wanted setting's header after a trip,
// would apply once more exactly the lines it applied before the trip, and
// applying them twice leaves everything as applying them once.
bool FrameReader::appliesWhatItPassed() const {
    return passedFrom_ != kNowhere && !appliedSinceReturn_ && returnsToStart_ > 0 &&
           loader_.frameReadPos == passedFrom_ && found() && !loader_.frameSetLoaded.empty() &&
           appliedTwiceIsAppliedOnce();
}

// The lines from passedFrom_ up to passedTo_ clear sheets A and B with an
// "X0" (so what the sheets hold after them is theirs alone), and every
// position line of theirs is read with the same sheet count both times:
// behind an "F" line, or with no "F" line among them at all. Special
// positions keep only the marks of the last lines that name them, which are
// the same both times; the sheet count and the margin are the last the lines
// give, or else as they were. They hold no header and no end mark: the
// first of either ended them.
bool FrameReader::appliedTwiceIsAppliedOnce() const {
    return passedSeen_.cleared && !(passedSeen_.sheetsGiven && passedSeen_.positionBeforeSheets);
}

// The records from frameReadPos on up to the first that is not a position
// line, which goes into currentLine: inside a setting each position line
// applies, outside one it is passed.
void FrameReader::readPositionLines() {
    std::uint32_t& readPos = loader_.frameReadPos;
    const std::uint32_t from = readPos;
    const char* chars = nullptr;
    if (loader_.frameSetLoaded.empty()) chars = passPositionLines(file_, cache_, ioErrorFlag_, readPos);
    else if (loader_.frameSheetCount == 1) chars = applyFramePositionLines<1>(file_, cache_, ioErrorFlag_, readPos, frames_, unemptied_);
    else chars = applyFramePositionLines<2>(file_, cache_, ioErrorFlag_, readPos, frames_, unemptied_);
    if (readPos != from) {
        positionLineSeen();
        if (!loader_.frameSetLoaded.empty()) appliedSinceReturn_ = true;
    }
    readPos += static_cast<std::uint32_t>(kRecordSize);
    if (chars) layOutInto(chars, loader_.currentLine);
    else loader_.currentLine = endOfFileLine();
}

void FrameReader::transformLines(int n) {
    if (n == 0) {
        for (std::size_t p = 1; p <= kLastSheetPosition; ++p) unemptied_[p] = true;
        anyUnemptied_ = true;
        return;
    }
    emptyTheRest();
    transformTable(frames_, n);
}

void FrameReader::emptyTheRest() {
    if (!anyUnemptied_) return;
    anyUnemptied_ = false;
    // Eight marks at a time: nearly always the lines have set every entry.
    for (std::size_t from = 0; from < unemptied_.size(); from += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, unemptied_.data() + from, sizeof eight);
        if (eight == 0) continue;
        for (std::size_t p = from; p < from + 8; ++p) {
            if (!unemptied_[p]) continue;
            frames_[p] = FrameEntry{};
            unemptied_[p] = false;
        }
    }
}

// No frame data is better than another setting's data shown as this one's.
bool FrameReader::giveUp() {
    for (std::size_t p = 1; p <= kLastSheetPosition; ++p) frames_[p] = FrameEntry{};
    loader_.frameSetLoaded = loader_.frameSetWanted;
    if (entryLong_.empty()) loader_.currentLine.assign(entryChars_.data(), entrySize_);
    else loader_.currentLine = entryLong_;
    // The next run starts from the top rather than behind the end mark.
    loader_.frameReadPos = 0;
    return false;
}

}  // namespace

bool loadFrameSet(const DataFile& file, RecordCache& cache, LoaderState& loader, FrameTable& frames, int& ioErrorFlag) {
    if (loader.frameSetLoaded == loader.frameSetWanted) return true;
    return FrameReader(file, cache, loader, frames, ioErrorFlag).run();
}

}  // namespace dovudir
