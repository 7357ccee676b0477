#include "datafile/frame_reader.h"

// The frame reader's two ways of not reading again what it has read: the
// skip to a setting that passes a known run of lines in one step, and the
// trip back to the start that would apply the same lines twice.

namespace dovudir::frame_lines {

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
    // is remembered where the lines are kept, which stay as they are, with
    // what the skip to a setting asks of the line that ends it.
    if (at > from && cache_.keeps(from)) {
        const char c = firstChar(loader_.currentLine);
        const bool atHeader = c == 'E' || c == 'e';
        loader_.frameSkips.remember(
            from, {at, atHeader, atHeader ? settingNumber(columnView(loader_.currentLine, 2, 24)) : 0.0});
    }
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

}  // namespace dovudir::frame_lines
