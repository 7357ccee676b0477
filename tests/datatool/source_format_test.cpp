#include "datatool/source_format.h"

#include <gtest/gtest.h>

#include "datatool/data_check.h"
#include "datafile/record_codec.h"
#include "support/data_fixture.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

using testing::TempDir;

// One of every kind of line: notes, frame lines with the combine mark, the
// inverted-frame glyph and a grave accent, headers, text escaped because of
// its first character, an empty record and character 0.
constexpr std::string_view kSource =
    "# frame section\n"
    "E1\n"
    "  1  <    3`1     RF1234\n"
    "A 12  ↓*  3h\n"
    "^F\n"
    "[value 4ø]\n"
    "# a note inside a block\n"
    "T1\n"
    "X0\n"
    "A  1  ↓ø  12      ab\n"
    "+Z1   U   ø1      ☺♥\n"
    "\\#hash\n"
    "\\[x]\n"
    "\\\\x\n"
    "\n"
    "␀zero\n"
    "^F\n"
    "[value 2S]\n"
    "^F\n";

std::string withoutNotes(std::string_view source) {
    std::string out;
    while (!source.empty()) {
        std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end + 1);
        if (!line.starts_with('#')) out += line;
        source.remove_prefix(line.size());
    }
    return out;
}

std::vector<Text> decodedLines(const Bytes& file) {
    std::vector<Text> lines;
    for (std::size_t offset = 0; offset + kRecordSize <= file.size(); offset += kRecordSize) {
        Record r;
        std::copy_n(file.begin() + static_cast<long>(offset), kRecordSize, r.begin());
        lines.push_back(isHeaderRecord(r) ? "header " + headerName(r) : layOutLine(decodeRecord(r).chars));
    }
    return lines;
}

TEST(SourceFormat, BuildsDumpsAndRebuildsTheSameFile) {
    Bytes file = testing::compiled(kSource);
    std::vector<Text> lines = decodedLines(file);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[1], padRight("  1  <    3`1     RF1234", 24));
    EXPECT_EQ(lines[2], padRight("A 12  \x19*  3h", 24));
    EXPECT_EQ(lines[4], "header 4" "\x9B");
    EXPECT_EQ(lines[7], padRight("A  1  \x19\x9B  12      ab", 24));
    EXPECT_EQ(lines[8], padRight("+Z1   U   \x9B" "1      \x01\x03", 24));
    EXPECT_EQ(lines[9], padRight("#hash", 24));
    EXPECT_EQ(lines[10], padRight("[x]", 24));
    EXPECT_EQ(lines[11], padRight("\\x", 24));
    EXPECT_EQ(lines[12], Text(24, ' '));
    EXPECT_EQ(lines[13], padRight(Text(1, '\0') + "zero", 24));
    EXPECT_EQ(lines[15], "header 2S");
    for (std::size_t offset = 0; offset < file.size(); offset += kRecordSize) {
        if (!lines[offset / kRecordSize].starts_with("header")) {
            EXPECT_NE(file[offset], kHeaderMark) << offset;
        }
    }

    auto dumped = dumpSource(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(dumped));
    EXPECT_EQ(std::get<std::string>(dumped), withoutNotes(kSource));
    EXPECT_EQ(testing::compiled(std::get<std::string>(dumped)), file);
    EXPECT_EQ(testing::compiled(kSource), file);  // deterministic

    std::string crlf;
    for (char c : withoutNotes(kSource)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(testing::compiled(crlf), file);
}

TEST(SourceFormat, RefusesALineThatCannotBeCodedWithItsNumber) {
    struct Case { std::string source; int line; const char* says; } cases[] = {
        {"E1\n" + std::string(25, 'x') + "\n", 2, "at most 24"},
        {"E1\n# note\n12345678x\n", 3, "column 9"},
        {"E1\n12345678  abcd x\n", 2, "column 16"},
        {"E1\n^F\n[value 4ø]\nT1 ·\n", 4, "cannot be coded"},
        {"E1 €\n", 1, "no code page 865 code"},
        {"E1\tx\n", 1, "control character"},
        {"\xFF\n", 1, "not valid UTF-8"},
        {"E1\n[value ]\n", 2, "[value NAME]"},
        {"E1\n[valeu 4ø]\n", 2, "[value NAME]"},
        {"E1\n[value 1234567890123456789]\n", 2, "at most 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto result = compileSource(c.source);
        ASSERT_TRUE(std::holds_alternative<SourceError>(result));
        const SourceError& error = std::get<SourceError>(result);
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    }
}

TEST(SourceFormat, ARefusedSourceLeavesTheFileAsItWas) {
    TempDir dir;
    dir.write("RMO-304.DAT", "old");
    std::optional<std::string> error = buildDataFile("E1\n12345678x\n", dir / "RMO-304.DAT");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with("line 2: ")) << *error;
    EXPECT_EQ(dir.read("RMO-304.DAT"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    EXPECT_FALSE(buildDataFile("E1\n^F\n", dir / "RMO-304.DAT"));
    EXPECT_EQ(dir.read("RMO-304.DAT").size(), 2 * kRecordSize);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SourceFormat, DumpStopsAtDamageAndNotesAShortTail) {
    Bytes file = testing::compiled("E1\nT1\n^F\n");
    Bytes damaged = file;
    damaged[20 + 19] ^= 0x01;
    auto result = dumpSource(damaged);
    ASSERT_TRUE(std::holds_alternative<DumpError>(result));
    EXPECT_EQ(std::get<DumpError>(result).offset, 20u);

    Bytes tailed = file;
    tailed.insert(tailed.end(), {1, 2, 3});
    auto dumped = dumpSource(tailed);
    ASSERT_TRUE(std::holds_alternative<std::string>(dumped));
    EXPECT_TRUE(std::get<std::string>(dumped).starts_with("E1\nT1\n^F\n# 3 bytes at offset 60"))
        << std::get<std::string>(dumped);
    EXPECT_EQ(testing::compiled(std::get<std::string>(dumped)), file);
}

}  // namespace
}  // namespace dovudir
