#include "datafile/frame_set_reader.h"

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

class FrameReader {
public:
    FrameReader(const DataFile& file, LoaderState& loader, FrameTable& frames, int& ioErrorFlag)
        : file_(file), loader_(loader), frames_(frames), ioErrorFlag_(ioErrorFlag), entryLine_(loader.currentLine) {}

    bool run();

private:
    enum class Step { read, sift, apply };
    enum class Outcome { goOn, done, givenUp, doneAsBefore };
    static constexpr std::uint32_t kNowhere = 0xFFFF'FFFFu;

    void read(std::uint32_t offset) {
        readRecordInto(file_, ioErrorFlag_, offset, loader_.currentLine, Recall::yes);
        loader_.frameReadPos = offset + static_cast<std::uint32_t>(kRecordSize);
    }

    // The next record's characters, where it is a position line: those are
    // applied straight from them. Any other line goes into currentLine, and
    // the result is null.
    const char* readPositionLine() {
        const std::uint32_t offset = loader_.frameReadPos;
        const char* chars = readRecordChars(file_, ioErrorFlag_, offset);
        loader_.frameReadPos = offset + static_cast<std::uint32_t>(kRecordSize);
        if (chars && isFramePositionStart(chars[0])) return chars;
        if (chars) layOutInto(chars, loader_.currentLine);
        else loader_.currentLine = endOfFileLine();
        return nullptr;
    }

    static bool isFramePositionStart(char c) { return c == ' ' || c == 'A' || c == 'B' || (c >= '0' && c <= '9'); }

    // Reading starts again from the top of the file; false when that has
    // happened once too often.
    bool backToStart() {
        linesFrom_ = kNowhere;
        appliedSinceReturn_ = false;
        if (++returnsToStart_ >= kMaxReturnsToStart) return false;
        read(0);
        return true;
    }

    bool found() const { return loader_.frameSetLoaded == loader_.frameSetWanted; }

    // The skip to a setting looks only at headers and the end mark. The lines
    // between two headers that a skip has passed once are a run it passes
    // in one step the next time round; the other lines it passes, known or
    // not, go through readRecordsUntil, which reads only those not known.
    void passKnownRun() { loader_.frameReadPos = file_.runEnd(loader_.frameReadPos); }

    Outcome settingHeader();
    inline void framePositionLine(RecordChars line);
    bool giveUp();
    bool appliesWhatItPassed() const;
    bool appliedTwiceIsAppliedOnce(std::uint32_t from, std::uint32_t to) const;

    const DataFile& file_;
    LoaderState& loader_;
    FrameTable& frames_;
    int& ioErrorFlag_;
    const Text entryLine_;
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
};

bool FrameReader::run() {
    if (!loader_.frameSetLoaded.empty()) linesFrom_ = loader_.frameReadPos;
    if (loader_.frameResumePending) {
        loader_.currentLine = loader_.frameResumeLine;
        loader_.frameResumePending = false;
        next_ = Step::apply;
    }
    for (;;) {
        if (next_ == Step::read) {
            if (const char* chars = readPositionLine()) {
                // Inside a setting a position line applies; outside one it is passed.
                if (!loader_.frameSetLoaded.empty()) {
                    framePositionLine(RecordChars{chars});
                    appliedSinceReturn_ = true;
                }
                continue;
            }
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
            break;
        case 'M':
            loader_.marginSide = integerOf(rest);
            appliedSinceReturn_ = true;
            break;
        case 'X':
            transformTable(frames_, integerOf(rest));
            appliedSinceReturn_ = true;
            break;
        case ' ': case 'A': case 'B':
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': {
            const std::array<char, 18> chars = charsOfLine(loader_.currentLine);
            framePositionLine(RecordChars{chars.data()});
            appliedSinceReturn_ = true;
            break;
        }
        default: break;
        }
    }
}

FrameReader::Outcome FrameReader::settingHeader() {
    // The header after the wanted setting ends it; it stays in currentLine
    // for the next run to start from.
    if (found()) return Outcome::done;
    Text& loaded = loader_.frameSetLoaded;
    loaded = columns(loader_.currentLine, 2, 24);
    const double wanted = numberOf(loader_.frameSetWanted);
    const int returnsBefore = returnsToStart_;
    if (numberOf(loaded) > wanted) {
        // Passed it: start again from the second record of the file.
        passedFrom_ = linesFrom_;
        passedTo_ = loader_.frameReadPos - static_cast<std::uint32_t>(kRecordSize);
        if (!backToStart()) return Outcome::givenUp;
    } else if (numberOf(loaded) < wanted) {
        std::uint32_t runFrom = loader_.frameReadPos;
        for (;;) {
            passKnownRun();
            const std::uint32_t at = readRecordsUntil(file_, ioErrorFlag_, loader_.frameReadPos, loader_.currentLine, kSettingHeaders, Recall::yes);
            loader_.frameReadPos = at + static_cast<std::uint32_t>(kRecordSize);
            // The line at `at` ends the skip, so the lines before it are a run.
            if (at > runFrom) file_.rememberRunEnd(runFrom, at);
            runFrom = loader_.frameReadPos;
            const char c = firstChar(loader_.currentLine);
            if (c == 'E' || c == 'e') {
                loaded = columns(loader_.currentLine, 2, 24);
                if (numberOf(loaded) >= wanted) break;
            } else if (beginsWithEndMark(loader_.currentLine)) {
                // No setting up to the end reaches the wanted number: go
                // round rather than read on into the value blocks.
                if (!backToStart() || beginsWithEndMark(loader_.currentLine)) return Outcome::givenUp;
                next_ = Step::sift;
                break;
            }
        }
    }
    loaded = trimRight(loaded);
    // The lines applied from here on are noted, so that a trip back can tell
    // whether it meets them again; lines behind a trip back are not.
    const bool wentBack = returnsToStart_ != returnsBefore;
    if (!wentBack && appliesWhatItPassed()) return Outcome::doneAsBefore;
    linesFrom_ = !wentBack && !loaded.empty() ? loader_.frameReadPos : kNowhere;
    return Outcome::goOn;
}

// True when the reader, back at the wanted setting's header after a trip,
// would apply once more exactly the lines it applied before the trip, and
// applying them twice leaves everything as applying them once.
bool FrameReader::appliesWhatItPassed() const {
    return passedFrom_ != kNowhere && !appliedSinceReturn_ && returnsToStart_ > 0 &&
           loader_.frameReadPos == passedFrom_ && found() && !loader_.frameSetLoaded.empty() &&
           appliedTwiceIsAppliedOnce(passedFrom_, passedTo_);
}

// Lines from, up to to, clear sheets A and B with an "X0" (so what the sheets
// hold after them is theirs alone), and every position line of theirs is
// read with the same sheet count both times: behind an "F" line, or with no
// "F" line among them at all. Special positions keep only the marks of the
// last lines that name them, which are the same both times; the sheet count
// and the margin are the last the lines give, or else as they were.
bool FrameReader::appliedTwiceIsAppliedOnce(std::uint32_t from, std::uint32_t to) const {
    bool cleared = false;
    bool sheetsGiven = false;
    bool positionBeforeSheets = false;
    Text line;
    int ignored = 0;
    for (std::uint32_t at = from; at < to; at += static_cast<std::uint32_t>(kRecordSize)) {
        const char* chars = readRecordChars(file_, ignored, at);
        if (!chars) return false;
        const char kind = chars[0];
        if (isFramePositionStart(kind)) {
            if (!sheetsGiven) positionBeforeSheets = true;
        } else if (kind == 'F') {
            sheetsGiven = true;
        } else if (kind == 'X') {
            layOutInto(chars, line);
            if (integerOf(columnView(line, 2, 24)) == 0) cleared = true;
        } else if (kind == 'E' || (kind == '^' && (chars[1] == 'F' || chars[1] == 'f'))) {
            return false;  // a header or the end mark: not one setting's lines
        }
    }
    return cleared && !(sheetsGiven && positionBeforeSheets);
}

void FrameReader::framePositionLine(RecordChars line) {
    // With one sheet the code is the position number alone, on sheet A.
    const int index = loader_.frameSheetCount == 1 ? fieldNumber<3>(line.chars) : positionIndexOfCode(line);
    if (index < 0 || index > kLastPosition) return;
    const char mark = line.column(8);
    FrameEntry& entry = frames_[static_cast<std::size_t>(index)];
    if (isUnknownMark(mark)) entry.frameUnknown.assign('?');
    else entry.frameUnknown.clear();
    if (index < 1 || index > kLastSheetPosition) return;
    std::string_view rmNew = line.middleText();
    std::array<char, 4> withoutAccent;  // for the few frame types that hold an accent
    if (const std::size_t at = indexOf(rmNew, kGraveAccent); at < rmNew.size()) {
        if (rmNew == "3`1") {
            rmNew = "3h";
        } else if (at + 1 < rmNew.size()) {
            const std::size_t n = rmNew.copy(withoutAccent.data(), at);
            rmNew.substr(at + 1).copy(withoutAccent.data() + n, withoutAccent.size() - n);
            rmNew = std::string_view(withoutAccent.data(), rmNew.size() - 1);
        }
    }
    combineInto(line.column(6), entry.rm, rmNew);
    entry.orientation.assign(line.column(7));
    entry.rf.assign(line.lastSix());
    entry.frameMark.assign(mark);
}

// No frame data is better than another setting's data shown as this one's.
bool FrameReader::giveUp() {
    for (std::size_t p = 1; p <= kLastSheetPosition; ++p) frames_[p] = FrameEntry{};
    loader_.frameSetLoaded = loader_.frameSetWanted;
    loader_.currentLine = entryLine_;
    // The next run starts from the top rather than behind the end mark.
    loader_.frameReadPos = 0;
    return false;
}

}  // namespace

bool loadFrameSet(const DataFile& file, LoaderState& loader, FrameTable& frames, int& ioErrorFlag) {
    if (loader.frameSetLoaded == loader.frameSetWanted) return true;
    return FrameReader(file, loader, frames, ioErrorFlag).run();
}

}  // namespace dovudir
