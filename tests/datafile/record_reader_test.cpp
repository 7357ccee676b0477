#include "datafile/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <csignal>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "support/scripted_console.h"
#include "datafile/damaged_record.h"
#include "datafile/record_codec.h"
#include "shell/error_screen.h"
#include "shell/program_control.h"
#include "state/program_state.h"
#include "support/data_fixture.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

using test::TempDir;

struct Reader {
    explicit Reader(const Bytes& file, const KeyScript& keys = {}) : console(keys) {
        dir.write("RMO-304.DAT", std::string(file.begin(), file.end()));
        if (!state.dataFile.open(state.dataFilePath(), DataFile::Mode::readOnly)) throw std::runtime_error("open");
    }
    TempDir dir;
    ScriptedConsole console;
    ProgramState state{dir.path()};
};

// The readers read sections, which end at their end marks: a file that ends
// first is cut short, and damaged, whether inside a record or behind one.
TEST(ReadRecord, GivesTheLineAndFindsAFileThatEndsFirstCutShort) {
    Bytes file = test::compiled("E1\nA 12  ↓ø  3h      RF\n");
    file.resize(file.size() + 7, 0x55);  // a last record cut short
    Reader r(file);
    EXPECT_EQ(readRecord(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, 0), padRight("E1", 24));
    EXPECT_EQ(readRecord(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, 20), padRight("A 12  \x19\x9B  3h      RF", 24));
    EXPECT_EQ(r.state.ioErrorFlag, 0);
    for (std::uint32_t offset : {40u, 60u}) {
        SCOPED_TRACE(offset);
        for (Recall recall : {Recall::no, Recall::yes}) {
            Text line;
            try {
                readRecordInto(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, offset, line, recall);
                ADD_FAILURE() << "read past the end of the file";
            } catch (const DamagedRecord& damaged) {
                EXPECT_TRUE(damaged.cutShort);
                EXPECT_EQ(damaged.offset, offset == 40 ? 47u : 60u);  // where the file ends
            }
        }
    }
}

TEST(ReadRecord, ADamagedRecordShowsErrorThreeAndEndsAfterOneKey) {
    Bytes file = test::compiled("E1\nT1\n");
    // "T1" and 16 blanks sum to 645, 133 modulo 256; the stored byte becomes "A".
    file[20 + 19] = 'A';
    Reader r(file, {"x", "y"});
    EXPECT_EQ(readRecord(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, 0), padRight("E1", 24));
    try {
        // The reader gives up; the program's driver shows the screen.
        try {
            readRecord(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, 20);
        } catch (const DamagedRecord& damaged) {
            EXPECT_EQ(damaged.offset, 20u);
            showDamagedFileScreen(r.state, r.console, damaged);
        }
        FAIL() << "a damaged record must end the program";
    } catch (const ProgramExit& exit) {
        EXPECT_NE(exit.status, 0);
    }
    const Screen& screen = r.console.lastFrame();
    EXPECT_EQ(screen.rowText(2), padRight("  Error 3: Data-file RMO-304.DAT is corrupt   133 A", 80));
    EXPECT_EQ(screen.rowText(3), padRight("", 80));
    EXPECT_EQ(screen.rowText(4), padRight("  Press any key ", 80));
    EXPECT_EQ(screen.at(2, 3), (Cell{'E', 7, 0}));
    EXPECT_EQ(screen.at(25, 80), (Cell{' ', 7, 0}));
    EXPECT_EQ(r.console.beeps(), 1);
    EXPECT_EQ(r.console.keysLeft(), 1u);
}

// Reads are served from what was read of the file before; a new pass must
// still see the file as it is now, whether it was rewritten in place with
// the same size (the times on disk may not show it) or cut short.
TEST(ReadRecord, ANewPassReadsTheFileAsItIsNow) {
    const Bytes before = test::compiled("E1\nA  1      2\nE2\n");
    const Bytes after = test::compiled("E7\nA  1      5\nE8\n");
    ASSERT_EQ(before.size(), after.size());
    for (Recall recall : {Recall::no, Recall::yes}) {
        Reader r(before);
        Text line;
        readRecordInto(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, 20, line, recall);
        EXPECT_EQ(line, padRight("A  1      2", 24));
        r.dir.write("RMO-304.DAT", std::string(after.begin(), after.end()));
        r.state.recordCache.checkBeforePass(r.state.dataFile);
        readRecordInto(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, 20, line, recall);
        EXPECT_EQ(line, padRight("A  1      5", 24));
        r.dir.write("RMO-304.DAT", std::string(after.begin(), after.begin() + 30));
        r.state.recordCache.checkBeforePass(r.state.dataFile);
        EXPECT_THROW(readRecordInto(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, 20, line, recall),
                     DamagedRecord);
    }
}

// A record is decoded once while the file is unchanged, however often it is
// read; a damaged one is never kept, so it is found damaged every time; the
// lines of a block the search has left are decoded again when read again.
TEST(ReadRecord, KeptLinesAreDecodedOnceAndADamagedRecordEveryTime) {
    Bytes file = test::compiled("E1\nA  1      2\nA  2      3\nT1\n");
    file[60 + 19] ^= 1;  // "T1" no longer matches its check byte
    Reader r(file);
    const DataFile& opened = r.state.dataFile;
    RecordCache& data = r.state.recordCache;
    auto decodes = [&data, before = data.readsAsked()]() mutable {
        const std::uint64_t now = data.readsAsked();
        return now - std::exchange(before, now);
    };
    const char* first = data.recordChars(opened, 20);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string_view(first, 9), "A  1    2");  // columns 1-8, then column 11
    EXPECT_EQ(decodes(), 1u);
    EXPECT_EQ(data.recordChars(opened, 20), first);
    EXPECT_EQ(decodes(), 0u);
    for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THROW(data.recordChars(opened, 60), DamagedRecord);
    EXPECT_EQ(decodes(), 2u);
    data.recordChars(opened, 40);
    data.forgetCharsFrom(40);
    data.recordChars(opened, 20);
    EXPECT_EQ(decodes(), 1u);  // the record at 40, before it was let go
    data.recordChars(opened, 40);
    EXPECT_EQ(decodes(), 1u);
}

// A reader going through kept lines takes them a run at a time: the run
// holds the kept records in a row from the one asked for, and ends at one
// not kept (a damaged one never is) or at the end of a chunk of 256.
TEST(ReadRecord, AKeptRunHoldsTheKeptRecordsInARow) {
    std::string source;
    for (int n = 1; n <= 300; ++n) source += "A" + padRight(decimal(n % 100), 3) + "      " + decimal(n) + "\n";
    Bytes file = test::compiled(source);
    file[150 * 20 + 19] ^= 1;  // record 150 no longer matches its check byte
    Reader r(file);
    const DataFile& opened = r.state.dataFile;
    RecordCache& data = r.state.recordCache;
    auto keep = [&data, &opened](std::uint32_t from, std::uint32_t to) {
        for (std::uint32_t n = from; n <= to; ++n) data.recordChars(opened, n * 20);
    };
    keep(0, 5);
    keep(60, 70);
    keep(140, 149);
    EXPECT_THROW(data.recordChars(opened, 150 * 20), DamagedRecord);
    keep(151, 160);
    keep(250, 270);

    struct Case { const char* rule; std::uint32_t offset; std::size_t count; } cases[] = {
        {"from the first kept record to the first that is not", 0, 6},
        {"from within a run", 3 * 20, 3},
        {"across the 64th record", 60 * 20, 11},
        {"up to a damaged record", 140 * 20, 10},
        {"none at a damaged record", 150 * 20, 0},
        {"none at a record never read", 6 * 20, 0},
        {"none between records", 61 * 20 + 3, 0},
        {"to the end of a chunk", 250 * 20, 6},
        {"from the start of the next chunk", 256 * 20, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const RecordCache::KeptRun run = data.keptRunAt(c.offset);
        ASSERT_EQ(run.count, c.count);
        for (std::size_t k = 0; k < run.count; ++k)
            EXPECT_EQ(std::string_view(run.lines[k].data(), run.lines[k].size()),
                      std::string_view(data.recordChars(opened, c.offset + static_cast<std::uint32_t>(20 * k)), 18));
    }
}

// A run is read up to its first stop whichever of its lines are kept: the
// kept ones are passed without decoding, the others decoded once, and a
// damaged one throws where the run meets it, before the stop behind it.
TEST(ReadRecordsUntil, PassesKeptLinesAndMeetsADamagedRecordInItsPlace) {
    const Bytes clean = test::compiled("E1\nA  1      2\nA  2      3\nA  3      4\nT1\nA  4      5\n");
    const RunStops stops{'T', 'E'};
    struct Case {
        const char* name;
        std::vector<std::uint32_t> kept;  // read once before the run
        std::uint32_t damaged;            // 0: none
        Recall recall;
        std::uint32_t end;                // where the run ends or throws
        std::uint64_t decodes;            // in the run
    } cases[] = {
        {"nothing kept", {}, 0, Recall::yes, 80, 4},
        {"everything kept", {20, 40, 60, 80}, 0, Recall::yes, 80, 0},
        {"the middle kept", {40}, 0, Recall::yes, 80, 3},
        {"only the stop kept", {80}, 0, Recall::yes, 80, 3},
        {"kept lines, not recalled", {20, 40, 60, 80}, 0, Recall::no, 80, 4},
        {"damaged behind kept lines", {20, 40}, 60, Recall::yes, 60, 1},
        {"damaged between kept lines", {20, 80}, 40, Recall::yes, 40, 1},
        {"damaged, not recalled", {}, 60, Recall::no, 60, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = clean;
        if (c.damaged) file[c.damaged + 19] ^= 1;
        Reader r(file);
        const DataFile& opened = r.state.dataFile;
        RecordCache& data = r.state.recordCache;
        for (std::uint32_t offset : c.kept) data.recordChars(opened, offset);
        for (int attempt = 0; attempt < 2; ++attempt) {
            const std::uint64_t before = data.readsAsked();
            Text line;
            if (c.damaged) {
                try {
                    readRecordsUntil(opened, data, r.state.ioErrorFlag, 20, line, stops, c.recall);
                    ADD_FAILURE() << "no damage met";
                } catch (const DamagedRecord& damaged) {
                    EXPECT_EQ(damaged.offset, c.end);
                }
            } else {
                EXPECT_EQ(readRecordsUntil(opened, data, r.state.ioErrorFlag, 20, line, stops, c.recall), c.end);
                EXPECT_EQ(line, padRight("T1", 24));
            }
            // A second time only what is not kept is decoded again.
            const bool again = attempt == 1 && c.recall == Recall::yes;
            EXPECT_EQ(data.readsAsked() - before, again ? (c.damaged ? 1 : 0) : c.decodes) << attempt;
        }
        EXPECT_EQ(r.state.ioErrorFlag, 0);
    }
}

// Records not yet kept are decoded many at a time; a run must still be read
// as one record at a time reads it: the same lines up to the one that ends
// it, each record counted once and kept as it is read, a damaged record
// reported where it lies only when the run reaches it, and nothing behind
// the end of the run counted or kept until the next run reads it. Runs of
// every length end at the end of a chunk of kept lines and across the end of
// a window, from a cache that keeps nothing or one of their records; the runs
// behind them go on across both.
TEST(RecordRuns, ManyRecordsDecodedAtOnceAreReadAsOneAtATime) {
    constexpr std::uint32_t kRecords = 3300;
    // A run ends at each of the first stops, the run behind it at the next.
    static constexpr std::uint32_t kFirstStops[] = {250, 3290};
    static constexpr std::uint32_t kNextStops[] = {262, 3299};
    auto isStop = [](std::uint32_t n) {
        return std::find(std::begin(kFirstStops), std::end(kFirstStops), n) != std::end(kFirstStops) ||
               std::find(std::begin(kNextStops), std::end(kNextStops), n) != std::end(kNextStops);
    };
    std::string source = "E1\n";
    for (std::uint32_t n = 1; n < kRecords; ++n) {
        const int number = static_cast<int>(n);
        source += (isStop(n) ? "T" : "A") + padRight(decimal(number % 1000), 3) + "      " + decimal(number) + "\n";
    }
    const Bytes clean = test::compiled(source);
    ASSERT_EQ(clean.size(), kRecords * 20u);
    auto charsOf = [&clean](std::uint32_t n) {
        char chars[kRecordChars];
        decodeCharsInto(clean.data() + n * 20, chars);
        return std::string(chars, kRecordChars);
    };
    RunLines runLines;
    runLines.continues['A'] = true;
    const RunStops stops{'T', 'E'};
    enum class Way { inRuns, until, oneByOne };
    constexpr std::uint32_t kNone = 0xFFFF'FFFF;

    // Where a damaged record lies, from the first stop.
    const std::optional<int> damageFromStop[] = {std::nullopt, -40, -33, -17, -16, -15, -9, -1, 0, 1, 2, 8, 9};
    for (const std::optional<int> damage : damageFromStop) {
        Bytes file = clean;
        if (damage)
            for (std::uint32_t stop : kFirstStops) file.at((stop + static_cast<std::uint32_t>(*damage)) * 20 + 19) ^= 1;
        Reader r(file);
        const DataFile& opened = r.state.dataFile;
        RecordCache& data = r.state.recordCache;
        // Reads from..to as the way reads a run; the lines are checked, and
        // where it throws. False where it threw.
        auto readRun = [&](Way way, Recall recall, std::uint32_t from, std::uint32_t to, std::uint32_t damaged) {
            const bool throws = damaged >= from && damaged <= to;
            const std::uint32_t end = throws ? damaged : to;
            std::vector<std::string> got;
            std::optional<std::uint32_t> thrownAt;
            try {
                if (way == Way::inRuns) {
                    RecordLines lines(opened, data, r.state.ioErrorFlag, from * 20, runLines, recall);
                    for (bool ended = false; !ended;) {
                        const RecordLines::Run run = lines.next();
                        if (run.count == 0) throw std::logic_error("no run");
                        for (std::size_t k = 0; k < run.count && !ended; ++k) {
                            got.emplace_back(run.line(k), kRecordChars);
                            ended = runLines.endsWith(run.line(k));
                        }
                    }
                } else if (way == Way::until) {
                    Text line;
                    EXPECT_EQ(readRecordsUntil(opened, data, r.state.ioErrorFlag, from * 20, line, stops, recall), to * 20);
                    EXPECT_EQ(line, layOutLine(charsOf(to)));
                } else {
                    for (std::uint32_t n = from; n <= to; ++n)
                        got.emplace_back(readRecordChars(opened, data, r.state.ioErrorFlag, n * 20, recall), kRecordChars);
                }
            } catch (const DamagedRecord& thrown) {
                thrownAt = thrown.offset;
            }
            EXPECT_EQ(thrownAt, throws ? std::optional(end * 20) : std::nullopt);
            if (way != Way::until) {
                EXPECT_EQ(got.size(), end - from + (throws ? 0 : 1));
                for (std::uint32_t n = from; n < from + got.size(); ++n) EXPECT_EQ(got[n - from], charsOf(n)) << n;
            }
            return !throws;
        };
        for (std::size_t s = 0; s < std::size(kFirstStops); ++s)
            for (std::uint32_t start = kFirstStops[s] - 47; start <= kFirstStops[s]; ++start)
                for (std::uint32_t keptBefore : {kNone, start + 3})
                    for (Recall recall : {Recall::yes, Recall::no})
                        for (Way first : {Way::inRuns, Way::until})
                            for (Way next : {Way::inRuns, Way::until, Way::oneByOne}) {
                                const std::uint32_t stop = kFirstStops[s];
                                const std::uint32_t nextStop = kNextStops[s];
                                const std::uint32_t damaged = damage ? stop + static_cast<std::uint32_t>(*damage) : kNone;
                                if (keptBefore != kNone && (keptBefore > stop || keptBefore == damaged)) continue;
                                SCOPED_TRACE(::testing::Message()
                                             << "damage " << (damage ? *damage : 99) << ", run " << start << "-" << stop
                                             << (keptBefore != kNone ? ", one kept" : "")
                                             << (recall == Recall::yes ? ", kept" : ", not kept") << ", ways "
                                             << static_cast<int>(first) << static_cast<int>(next));
                                data.forget();
                                if (keptBefore != kNone) data.recordChars(opened, keptBefore * 20);
                                const std::uint64_t before = data.readsAsked();
                                const std::uint32_t end =
                                    !readRun(first, recall, start, stop, damaged) ? damaged
                                    : !readRun(next, recall, stop + 1, nextStop, damaged) ? damaged
                                                                                           : nextStop;
                                const bool passesKept = first != Way::until || recall == Recall::yes;
                                const std::uint64_t keptInRun = keptBefore <= end && passesKept ? 1 : 0;
                                EXPECT_EQ(data.readsAsked() - before, end - start + 1 - keptInRun);
                                const std::uint32_t lastKept = end == damaged ? end - 1 : end;
                                for (std::uint32_t n = start - 1; n <= std::min(nextStop + 17, kRecords - 1); ++n)
                                    EXPECT_EQ(data.keeps(n * 20),
                                              n == keptBefore || (recall == Recall::yes && n >= start && n <= lastKept))
                                        << n;
                            }
    }
}

// The lines a batch decoded behind the end of a run hold only as long as
// kept lines do: from a changed file they are read anew.
TEST(RecordRuns, LinesDecodedBehindARunAreReadAnewWhenTheFileChanges) {
    std::string before = "E1\n";
    std::string after = "E1\n";
    for (int n = 1; n < 40; ++n) {
        before += (n == 5 ? "T" : "A") + padRight(decimal(n), 3) + "      1\n";
        after += (n == 5 ? "T" : "A") + padRight(decimal(n), 3) + "      2\n";
    }
    RunLines runLines;
    runLines.continues['A'] = true;
    Reader r(test::compiled(before));
    RecordCache& data = r.state.recordCache;
    RecordLines lines(r.state.dataFile, data, r.state.ioErrorFlag, 20, runLines);
    ASSERT_EQ(lines.next().count, 5u);
    const Bytes changed = test::compiled(after);
    r.dir.write("RMO-304.DAT", std::string(changed.begin(), changed.end()));
    EXPECT_NE(data.checkBeforePass(r.state.dataFile), FileSeen::unchanged);
    EXPECT_EQ(std::string_view(readRecordChars(r.state.dataFile, data, r.state.ioErrorFlag, 120), 18),
              std::string_view("A6      2         "));
    RecordLines behind(r.state.dataFile, data, r.state.ioErrorFlag, 140, runLines);
    EXPECT_EQ(std::string_view(behind.next().first, 18), std::string_view("A7      2         "));
}

TEST(LocateValueBlock, MatchesTheWholeNameExactly) {
    // Each header carries bytes behind its name that would make a wrong
    // match if they were read: "1c" is followed by "0c", "1" by "0c".
    Bytes file = test::compiled("E1\n^F\n[value 1c]\nT1\n^F\n[value 1]\n^F\n[value 10c]\n^F\n[value 2S]\n^F\n");
    auto setBehindName = [&](std::uint32_t header, std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) file[header + 2 + file[header + 1] + i] = static_cast<unsigned char>(bytes[i]);
    };
    setBehindName(40, "0c");
    setBehindName(100, "0c");
    Reader r(file);

    struct Case { const char* value; std::optional<std::uint32_t> blockStart; } cases[] = {
        {"1c", 60}, {"1", 120}, {"10c", 160}, {"2S", 200}, {"2s", std::nullopt}, {"10", std::nullopt}, {"4ø", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        r.state.ioErrorFlag = 0;
        EXPECT_EQ(locateValueBlock(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, utf8ToCp865(c.value)), c.blockStart);
        // Not finding a block reads on to the end of the file.
        EXPECT_EQ(r.state.ioErrorFlag, c.blockStart ? 0 : 1);
    }
}

// Offsets are 32 bits wide: a file of more than 4 GiB ends, for every
// reader, with the last record such an offset can name, and is never read
// again from its start, out of step with its records. The file is sparse:
// it takes no room on disk beyond its few written records.
TEST(LocateValueBlock, AFileOfMoreThanFourGibibytesEndsAtTheLastRecordAnOffsetNames) {
    constexpr std::uint32_t kLastRecord = DataFile::kReadableEnd - 20;
    const Bytes frames = test::compiled("E1\n^F\n");
    Reader r(frames);
    const int fd = ::open((r.dir / "RMO-304.DAT").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    auto writeAt = [fd](std::string_view bytes, off_t at) {
        ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), at), static_cast<ssize_t>(bytes.size()));
    };
    // A header out of step with the records, which a wrapped offset would meet in step.
    writeAt("\x82\x02" "4\x9b", 65264);
    writeAt(std::string_view(reinterpret_cast<const char*>(frames.data()), 20), kLastRecord);  // "E1"
    writeAt("\x82\x02" "5s", (off_t{1} << 32) + 65280);
    ASSERT_EQ(::ftruncate(fd, off_t{5} << 30), 0);
    ::close(fd);

    EXPECT_EQ(locateValueBlock(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, "4\x9b"), std::nullopt);
    EXPECT_EQ(r.state.ioErrorFlag, 1);

    struct Case { std::uint32_t offset; Text line; int ioErrorFlag; } cases[] = {
        {kLastRecord, padRight("E1", 24), 0},
        {DataFile::kReadableEnd, padRight("^F", 24), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        r.state.ioErrorFlag = 0;
        EXPECT_EQ(readRecord(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, c.offset), c.line);
        EXPECT_EQ(r.state.ioErrorFlag, c.ioErrorFlag);
    }
    unsigned char bytes[20];
    EXPECT_EQ(r.state.dataFile.readAt(DataFile::kReadableEnd - 8, bytes, sizeof bytes), 8u);
}

// The scan of a file of gigabytes for a block looks at the signal that ends
// the run at every window it reads, so that a signal ends it at once.
TEST(LocateValueBlock, TheScanOfAHugeFileEndsAtTheSignal) {
    Reader r(test::compiled("E1\n^F\n"));
    std::filesystem::resize_file(r.dir / "RMO-304.DAT", std::uintmax_t{3} << 30);
    volatile std::sig_atomic_t signal = SIGTERM;
    const auto start = std::chrono::steady_clock::now();
    try {
        locateValueBlock(r.state.dataFile, r.state.recordCache, r.state.ioErrorFlag, "4\x9b", &signal);
        ADD_FAILURE() << "the scan went on";
    } catch (const LoadingStopped& stopped) {
        EXPECT_EQ(stopped.signal, SIGTERM);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(r.state.recordCache.readsAsked(), 0u);
}

}  // namespace
}  // namespace dovudir
