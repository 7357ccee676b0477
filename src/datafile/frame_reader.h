#pragma once
// The frame reader: one run of it fetches the setting the loader wants from
// the frame section into the frame table (see loadFrameSet), going round the
// section as its headers lead it, and passing in one step what it passed
// before.

#include <array>
#include <csignal>
#include <cstdint>
#include <string_view>

#include "datafile/data_file.h"
#include "datafile/frame_position_lines.h"
#include "datafile/loader_state.h"
#include "datafile/position_tables.h"
#include "datafile/record_cache.h"
#include "datafile/record_codec.h"
#include "datafile/record_reader.h"

namespace dovudir::frame_lines {

// In a frame section whose settings rise in number, a setting that exists is
// found before the reader goes back to the start a second time (and once it
// is found, one more wrap may come before the next header ends it). A third
// return means the section does not hold the setting, so the reader stops.
constexpr int kMaxReturnsToStart = 3;

// The lines that end a skip to a setting: headers, in either case, and the end mark.
constexpr RunStops kSettingHeaders{'E', 'e'};

class FrameReader {
public:
    FrameReader(const DataFile& file, RecordCache& cache, LoaderState& loader, FrameTable& frames, int& ioErrorFlag,
                const volatile std::sig_atomic_t* stopSignal)
        : file_(file), cache_(cache), loader_(loader), frames_(frames), ioErrorFlag_(ioErrorFlag),
          stopSignal_(stopSignal) {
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
    const volatile std::sig_atomic_t* stopSignal_;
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

}  // namespace dovudir::frame_lines
