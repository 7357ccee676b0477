#include "datafile/frame_set_reader.h"

#include <cstring>

#include "datafile/damaged_record.h"
#include "datafile/frame_reader.h"
#include "datafile/loader_lines.h"
#include "datafile/transform_table.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace frame_lines {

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
        // A header passed the same way before, and before the wanted number,
        // is passed again from what was noted of it, its line not read; the
        // last one so passed is read only if its name is taken.
        std::uint32_t passedAt = kNowhere;
        for (;;) {
            if (const SkipEnd* known = loader_.frameSkips.knownEnd(loader_.frameReadPos);
                known && known->atHeader && known->settingNumber < wanted) {
                passedAt = known->end;
                loader_.frameReadPos = known->end + static_cast<std::uint32_t>(kRecordSize);
                continue;
            }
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
                passedAt = kNowhere;
            } else if (beginsWithEndMark(loader_.currentLine)) {
                if (passedAt != kNowhere) {
                    loaded.assign(columnView(readRecord(file_, cache_, ioErrorFlag_, passedAt), 2, 24));
                } else if (anyPassed) {
                    loaded.assign(passed.data(), passedSize);
                }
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

// The records from frameReadPos on up to the first that is not a position
// line, which goes into currentLine: inside a setting each position line
// applies, outside one it is passed.
void FrameReader::readPositionLines() {
    std::uint32_t& readPos = loader_.frameReadPos;
    // A setting's first lines (its sheet count, margin, emptying) follow
    // each other: a kept one is taken as it is, without a run around it.
    if (readPos <= kLastRecordOffset && cache_.keeps(readPos)) {
        const char* kept = cache_.recordChars(file_, readPos);
        if (!kFrameRunLines.continues[static_cast<unsigned char>(kept[0])]) {
            readPos += static_cast<std::uint32_t>(kRecordSize);
            layOutInto(kept, loader_.currentLine);
            return;
        }
    }
    const std::uint32_t from = readPos;
    const char* chars = nullptr;
    if (loader_.frameSetLoaded.empty()) chars = applyFramePositionLines<0>(file_, cache_, ioErrorFlag_, readPos, frames_, unemptied_, stopSignal_);
    else if (loader_.frameSheetCount == 1) chars = applyFramePositionLines<1>(file_, cache_, ioErrorFlag_, readPos, frames_, unemptied_, stopSignal_);
    else chars = applyFramePositionLines<2>(file_, cache_, ioErrorFlag_, readPos, frames_, unemptied_, stopSignal_);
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

}  // namespace frame_lines

bool loadFrameSet(const DataFile& file, RecordCache& cache, LoaderState& loader, FrameTable& frames, int& ioErrorFlag,
                  const volatile std::sig_atomic_t* stopSignal) {
    if (loader.frameSetLoaded == loader.frameSetWanted) return true;
    try {
        return frame_lines::FrameReader(file, cache, loader, frames, ioErrorFlag, stopSignal).run();
    } catch (DamagedRecord& damaged) {
        // The reader reads nothing but the frame section.
        if (damaged.cutShort && damaged.section == DamagedRecord::Section::unnamed)
            damaged.section = DamagedRecord::Section::frames;
        throw;
    }
}

}  // namespace dovudir
