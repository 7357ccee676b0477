#include "datafile/printing_loader.h"

#include <algorithm>
#include <array>

#include "datafile/block_position_lines.h"
#include "datafile/damaged_record.h"
#include "datafile/data_file.h"
#include "datafile/frame_reread_table.h"
#include "datafile/frame_set_reader.h"
#include "datafile/loader_lines.h"
#include "datafile/record_codec.h"
#include "datafile/record_reader.h"
#include "datafile/transform_table.h"
#include "datafile/value_pass.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

void takeHeaderLabel(LoaderState& loader) {
    loader.printingLabel = loader.nextLabel;
    loader.printingNumber = integerOf(loader.printingLabel);
    loader.nextLabel = trimRight(columnView(loader.currentLine, 2, 24));
    loader.nextNumber = integerOf(loader.nextLabel);
}

// The lines a fast skip looks at: "T" headers (upper case only) and the end mark.
constexpr RunStops kPrintingHeaders{'T', 'T'};

// Passes over whole printings below skipTarget, following only "T" headers.
void fastSkip(const LoaderParts& parts) {
    LoaderState& loader = parts.loader;
    for (;;) {
        const std::uint32_t at = readRecordsUntil(parts.file, parts.cache, parts.ioErrorFlag, loader.readPos, loader.currentLine,
                                                  kPrintingHeaders, Recall::no);
        loader.readPos = at + static_cast<std::uint32_t>(kRecordSize);
        if (firstChar(loader.currentLine) == 'T') {
            takeHeaderLabel(loader);
            if (loader.skipTarget <= loader.nextNumber) return;
        } else if (beginsWithEndMark(loader.currentLine)) {
            loader.currentLine = Text(kEndOfBlockState);
            return;
        }
    }
}

// Whether a tidy-up would change text.
bool isUntidy(std::string_view text) { return text == "/" || text.find("//") != std::string_view::npos; }

// Whether combineInto(mark, field, added) leaves the field untidy, where it
// was tidy before: only the few characters where the texts meet need a look,
// as a field that states are joined to again and again grows long.
bool combineLeavesUntidy(char mark, std::string_view before, std::string_view added) {
    if (mark == '<')
        return (before.empty() && added.empty()) || isUntidy(added) || added.ends_with('/') || before.starts_with('/');
    if (mark == '>')
        return (before.empty() && added.empty()) || isUntidy(added) || added.starts_with('/') || before.ends_with('/');
    return isUntidy(added);
}

// Returns whether a "/" is left in the sheets' ovals; untidyLeft tells
// whether a text is left that another tidy-up would change again.
bool tidyPrinting(OvalTable& ovals, bool& untidyLeft) {
    bool slashLeft = false;
    untidyLeft = false;
    auto tidy = [&slashLeft, &untidyLeft](FieldText& field) {
        const std::string_view text = field;
        // Most texts hold no "/" at all.
        const std::size_t slash = findInShort(text, '/');
        if (slash == text.size()) return;
        auto at = text.find("//", slash);
        if (at != std::string_view::npos) field.erase(at);
        if (field.size() == 1) field.clear();
        slashLeft = slashLeft || field.view().find('/') != std::string_view::npos;
        untidyLeft = untidyLeft || isUntidy(field);
    };
    for (int p = 1; p <= kLastSheetPosition; ++p) {
        tidy(ovals[static_cast<std::size_t>(p)].om);
        tidy(ovals[static_cast<std::size_t>(p)].of);
    }
    return slashLeft;
}

// True when the printing before this header is complete and is returned.
bool printingHeader(const LoaderParts& parts, const LoaderEvents* events) {
    LoaderState& loader = parts.loader;
    loader.infoLineCount = 0;
    takeHeaderLabel(loader);
    if (loader.searching && events && events->printingHeaderRead) events->printingHeaderRead();
    // Nothing lies to be skipped behind the block's end mark.
    bool atEnd = loader.currentLine.starts_with(kEndOfBlockState);
    if (loader.skipTarget > loader.nextNumber && !atEnd) fastSkip(parts);
    // At the first header of a pass there is nothing to return yet.
    if (loader.printingLabel.empty()) return false;
    // Left out where it would change nothing: ovalsMayHoldSlash then stays
    // as the lines that asked for it set it.
    if (loader.ovalsToTidy && loader.ovalsMayBeUntidy)
        loader.ovalsMayHoldSlash = tidyPrinting(parts.ovals, loader.ovalsMayBeUntidy);
    loader.ovalsToTidy = false;
    return true;
}

void informationLine(const LoaderParts& parts) {
    LoaderState& loader = parts.loader;
    ++loader.infoLineCount;
    // The third line speaks for sheet A, the fourth for sheet B; later ones
    // would name positions beyond the sheets and mark nothing.
    if (loader.infoLineCount < 3 || loader.infoLineCount > 4) return;
    if (column(loader.currentLine, 2) != '?') return;
    int first = (loader.infoLineCount - 3) * kSheetPositions + 1;
    for (int p = first; p < first + kSheetPositions; ++p) {
        parts.ovals[static_cast<std::size_t>(p)].om = "?";
        parts.ovals[static_cast<std::size_t>(p)].ovalUnknown = "?";
    }
}

void frameSettingLine(const LoaderParts& parts, std::string_view value, const LoaderEvents* events) {
    LoaderState& loader = parts.loader;
    // The last frame-setting line may have copied sheet B over sheet A.
    const bool sheetAIsSheetB = loader.useSheetBFrames;
    loader.frameSetWanted = trimRight(columnView(loader.currentLine, 2, 24));
    loader.frameSetName = loader.frameSetWanted;
    loader.useSheetBFrames = false;
    if (!loader.frameSetWanted.empty() && loader.frameSetWanted.back() == 'A') loader.frameSetWanted.pop_back();
    if (!loader.frameSetWanted.empty() && loader.frameSetWanted.back() == 'B') {
        loader.frameSetWanted.pop_back();
        loader.useSheetBFrames = true;
    }
    // Then the table no longer holds that setting's own sheet A: a printing
    // that wants it reads the setting again instead of taking the copy.
    if (sheetAIsSheetB && !loader.useSheetBFrames && loader.frameSetLoaded == loader.frameSetWanted)
        loader.frameSetLoaded.clear();
    if (!loadFrameSet(parts.file, parts.cache, loader, parts.frames, parts.ioErrorFlag, parts.stopSignal) && events &&
        events->frameSetMissing)
        events->frameSetMissing(loader.frameSetWanted);
    loader.frameResumeLine = loader.currentLine;
    loader.frameResumePending = true;
    if (loader.useSheetBFrames) {
        for (std::size_t p = 1; p <= kSheetPositions; ++p) {
            FrameEntry& a = parts.frames[p];
            const FrameEntry& b = parts.frames[p + kSheetPositions];
            a.orientation = b.orientation;
            a.rm = b.rm;
            a.rf = b.rf;
            a.frameMark = b.frameMark;
        }
    }
    if (rereadsFrameSetAfter(value, loader.nextLabel)) loader.frameSetLoaded.clear();
}

}  // namespace

void block_lines::generalPositionLine(LoaderState& loader, OvalTable& ovals, FrameTable& frames, RecordChars line,
                                      int index) {
    const char first = line.column(1);
    std::string_view omNew = line.middleText();
    std::string_view ofNew = line.lastSixText();
    const char mark = line.column(8);
    bool unknown = false;
    if (isUnknownMark(mark)) unknown = true;
    else if (mark == 'n' && ofNew.empty()) ofNew = "ny";
    if (unknown && omNew.empty() && ofNew.empty()) omNew = "?";
    OvalEntry& oval = ovals[static_cast<std::size_t>(index)];
    if (unknown) oval.ovalUnknown.assign('?');
    else oval.ovalUnknown.clear();
    if (index <= kLastSheetPosition) {
        const char combine = line.column(6);
        if (combine == '<' || combine == '>' || line.holdsSlash()) {
            loader.ovalsToTidy = true;
            loader.ovalsMayHoldSlash = true;
            if (!loader.ovalsMayBeUntidy)
                loader.ovalsMayBeUntidy =
                    combineLeavesUntidy(combine, oval.om, omNew) || combineLeavesUntidy(combine, oval.of, ofNew);
        }
        combineInto(combine, oval.om, omNew);
        combineInto(combine, oval.of, ofNew);
        return;
    }
    oval.om.assign(omNew);
    oval.of.assign(ofNew);
    FrameEntry& frame = frames[static_cast<std::size_t>(index)];
    frame.orientation.assign(line.column(7));
    Text label(first == '+' ? line.columns(2, 5) : line.columns(3, 6));
    eraseFirstGraveAccent(label);
    frame.rm.assign(trimmedRight(label));
}

namespace {

// What the first character of a block's line makes of it.
enum class LineStart : std::uint8_t { other, position, blankOrPosition, commentOrEnd };

constexpr std::array<LineStart, 256> kLineStarts = [] {
    std::array<LineStart, 256> starts{};
    for (char c = 'A'; c <= 'D'; ++c) starts[static_cast<unsigned char>(c)] = LineStart::position;
    for (char c = '0'; c <= '9'; ++c) starts[static_cast<unsigned char>(c)] = LineStart::position;
    starts['+'] = LineStart::position;
    starts['.'] = LineStart::position;
    starts[' '] = LineStart::blankOrPosition;
    starts['^'] = LineStart::commentOrEnd;
    return starts;
}();

bool isBlankRecordLine(const char* chars) {
    for (std::size_t i = 0; i < kRecordChars; ++i)
        if (chars[i] != ' ') return false;
    return true;
}

// The lines a block's loop applies or passes: position lines, blank lines
// and comments.
constexpr RunLines kBlockRunLines = [] {
    RunLines lines;
    for (std::size_t c = 0; c < lines.continues.size(); ++c) lines.continues[c] = kLineStarts[c] != LineStart::other;
    return lines;
}();

// Applies a line of the block's loop; false for the first other line. Kept
// out of the loop that tries the common line first.
[[gnu::noinline]] bool blockRunLine(LoaderState& loader, OvalTable& ovals, FrameTable& frames, const char* chars) {
    const LineStart start = kLineStarts[static_cast<unsigned char>(chars[0])];
    if (start != LineStart::position) [[unlikely]] {
        if (start == LineStart::blankOrPosition) {
            if (isBlankRecordLine(chars)) return true;
        } else if (start == LineStart::commentOrEnd && chars[1] != 'F' && chars[1] != 'f') {
            return true;
        } else {
            return false;
        }
    }
    const RecordChars line{chars};
    const int index = block_lines::positionIndex(loader, line);
    if (index >= 0 && index <= kLastPosition) block_lines::positionLine(loader, ovals, frames, line, index);
    return true;
}

// Applies the lines from first on and returns how many it applied: all
// count of them, or those before the first other line. A function of its
// own, so that the loop keeps what it uses in registers.
template <bool kLookForSlash>
[[gnu::noinline]] std::size_t applyCommonFirst(LoaderState& loader, OvalTable& ovals, FrameTable& frames,
                                               const char* first, std::size_t count, bool& slashSeen) {
    const char* const end = first + count * RecordCache::kRecordLineChars;
    const char* chars = first;
    for (; chars != end; chars += RecordCache::kRecordLineChars) {
        if (block_lines::commonSheetLine<kLookForSlash>(ovals, slashSeen, chars)) continue;
        if (!blockRunLine(loader, ovals, frames, chars)) break;
    }
    return static_cast<std::size_t>(chars - first) / RecordCache::kRecordLineChars;
}

// A printing of two sheets: its lines are looked at for a "/" a few at a
// time, as a run reaches far past the printing's lines; the few that hold
// one look line by line.
std::size_t applyTwoSheetLines(LoaderState& loader, OvalTable& ovals, FrameTable& frames, const char* first,
                               std::size_t count, bool& slashSeen) {
    constexpr std::size_t kLinesLookedAt = 16;
    std::size_t k = 0;
    while (k < count) {
        const char* lines = first + k * RecordCache::kRecordLineChars;
        const std::size_t n = std::min(kLinesLookedAt, count - k);
        const std::size_t applied =
            bytesHold(lines, n * RecordCache::kRecordLineChars, '/')
                ? applyCommonFirst<true>(loader, ovals, frames, lines, n, slashSeen)
                : applyCommonFirst<false>(loader, ovals, frames, lines, n, slashSeen);
        k += applied;
        if (applied < n) break;
    }
    return k;
}

// Position lines, nearly all of a block, are applied straight from the
// records' characters, a run of them at a time; blank lines and comments are
// passed. Returns the characters of the first other line, null where the
// file ends: that line goes through currentLine. readPos follows each run
// and that line, so that a damaged record leaves it there.
const char* applyOvalPositionLines(const LoaderParts& parts) {
    LoaderState& loader = parts.loader;
    OvalTable& ovals = parts.ovals;
    // Only a sheet-count line changes it, and that line ends the lines taken here.
    const bool twoSheets = loader.sheetCount != 1;
    RecordLines lines(parts.file, parts.cache, parts.ioErrorFlag, loader.readPos, kBlockRunLines,
                      loader.keepBlockLines ? Recall::yes : Recall::no);
    for (StopLooks looks(parts.stopSignal);;) {
        const RecordLines::Run run = lines.next();
        if (run.count == 0) {
            loader.readPos = lines.at() + static_cast<std::uint32_t>(kRecordSize);
            return nullptr;
        }
        bool slashSeen = false;
        std::size_t k = 0;
        if (twoSheets) {
            k = applyTwoSheetLines(loader, ovals, parts.frames, run.first, run.count, slashSeen);
        } else {
            while (k < run.count && blockRunLine(loader, ovals, parts.frames, run.line(k))) ++k;
        }
        if (slashSeen) {
            loader.ovalsToTidy = true;
            loader.ovalsMayHoldSlash = true;
            loader.ovalsMayBeUntidy = true;
        }
        if (k < run.count) {
            loader.readPos = lines.at() - static_cast<std::uint32_t>((run.count - k - 1) * kRecordSize);
            return run.line(k);
        }
        loader.readPos = lines.at();
        looks.linesRead(static_cast<unsigned>(run.count));
    }
}

void applyNextPrinting(const LoaderParts& parts, std::string_view value, const LoaderEvents* events) {
    LoaderState& loader = parts.loader;
    // The pass reads on where it stands; the next one starts afresh.
    if (parts.cache.checkDuringPass() == FileSeen::changed) forgetFilePlaces(loader);
    for (;;) {
        if (loader.currentLine.starts_with(kEndOfBlockState)) {
            loader.printingNumber = kEndOfBlockNumber;
            loader.readPos = loader.blockStart;
            return;
        }
        const char* chars = applyOvalPositionLines(parts);
        if (chars) layOutInto(chars, loader.currentLine);
        else loader.currentLine = endOfFileLine();
        if (beginsWithEndMark(loader.currentLine)) loader.currentLine = Text(kEndOfBlockState);

        const char kind = firstChar(loader.currentLine);
        switch (kind) {
        case 'T':
        case 'O':
            if (printingHeader(parts, events)) return;
            break;
        case 'I': informationLine(parts); break;
        case 'R': frameSettingLine(parts, value, events); break;
        case 'F': {
            int sheets = integerOf(columnView(loader.currentLine, 2, 24));
            loader.sheetCount = sheets < 1 || sheets > 2 ? 2 : sheets;
            break;
        }
        case 'X': {
            int n = integerOf(columnView(loader.currentLine, 2, 24));
            transformTable(parts.ovals, n);
            if (n == 0) {
                // Cleared: nothing is left to tidy, and no second state.
                loader.specialCount = 0;
                loader.ovalsToTidy = false;
                loader.ovalsMayHoldSlash = false;
                loader.ovalsMayBeUntidy = false;
            }
            break;
        }
        default: break;
        }
    }
}

}  // namespace

void loadNextPrinting(const LoaderParts& parts, std::string_view value, const LoaderEvents* events) {
    try {
        applyNextPrinting(parts, value, events);
    } catch (DamagedRecord& damaged) {
        // What the frame reader did not name was read in the value's block.
        if (damaged.cutShort && damaged.section == DamagedRecord::Section::unnamed) {
            damaged.section = DamagedRecord::Section::block;
            damaged.value = Text(value);
        }
        throw;
    }
}

}  // namespace dovudir
