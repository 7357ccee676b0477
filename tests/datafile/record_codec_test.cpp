#include "datafile/record_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "text/text_helpers.h"

namespace dovudir {
namespace {

Text blanks(std::size_t n) { return Text(n, ' '); }

// Records worked out by hand from the coding rule, so the decoder is checked
// against something other than the encoder.
TEST(DecodeRecord, FollowsTheRunningKey) {
    struct Case {
        const char* name;
        Record record;
        Text chars;
        int sum;
    } cases[] = {
        {"all blanks",
         {0x00, 0x00, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0, 0x00, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0, 0x00, 0x20, 0x40},
         blanks(18), 64},
        // The reserved code gives "ø", whose 155 moves the key: "A" decodes
        // right only then.
        {"ø moves the key by 155",
         {0x0A, 0x27, 0x2D, 0xE6, 0x06, 0x26, 0x46, 0x66, 0x86, 0xA6, 0xC6, 0xE6, 0x06, 0x26, 0x46, 0x66, 0x86, 0xA6, 0xC6, 0xDC},
         Text("øA"_cp) + blanks(16), 220},
        // Code 5 is a blank and moves the key by 32, not by 5.
        {"a blank below the offset moves the key by 32",
         {0x00, 0x05, 0xA8, 0x61, 0x81, 0xA1, 0xC1, 0xE1, 0x01, 0x21, 0x41, 0x61, 0x81, 0xA1, 0xC1, 0xE1, 0x01, 0x21, 0x41, 0x61},
         " A" + blanks(16), 97},
        // Start key 200: differences wrap modulo 256; "ø" also comes from
        // 155 + offset, character 0 from the offset itself, 184 from 255.
        {"wrapping and the edges of the code range",
         {0xC8, 0x50, 0xEB, 0xEB, 0x69, 0x68, 0x41, 0x83, 0x3F, 0x5F, 0x7F, 0x9F, 0xBF, 0xDF, 0xFF, 0x1F, 0x3F, 0x5F, 0x7F, 0xD4},
         Text("Aø"_cp) + Text(1, '\0') + "~ \xB8" "B" + blanks(11), 212},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedRecord decoded = decodeRecord(c.record);
        EXPECT_EQ(decoded.chars, c.chars);
        EXPECT_EQ(decoded.sum, c.sum);
        EXPECT_TRUE(decoded.intact());
    }
    EXPECT_EQ(layOutLine(decodeRecord(cases[0].record).chars), blanks(24));
}

TEST(DecodeRecord, ReservedCodeAndOffsetBoundaries) {
    struct Case { unsigned char d; unsigned char c; } cases[] = {
        {0, ' '}, {kReservedCode - 1, ' '}, {kReservedCode, kOeByte}, {kReservedCode + 1, ' '},
        {kCodeOffset - 1, ' '}, {kCodeOffset, 0}, {kCodeOffset + 65, 'A'}, {255, 255 - kCodeOffset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.d));
        Record r{};
        r[0] = 0x33;
        r[1] = static_cast<unsigned char>(0x33 + c.d);
        EXPECT_EQ(static_cast<unsigned char>(decodeRecord(r).chars[0]), c.c);
    }
}

// The readers' decoder looks codes up and takes the sum from the key; it must
// give what the rule gives, character by character, for any bytes at all.
TEST(DecodeCharsInto, AgreesWithTheCodingRule) {
    std::mt19937 random(20261221);
    auto randomRecord = [&random] {
        Record r;
        for (unsigned char& b : r) b = static_cast<unsigned char>(random() & 0xFF);
        return r;
    };
    std::vector<Record> records;
    // Every byte value in every place, around a few backgrounds: all zero, all
    // 0xFF, an intact record and random ones.
    const Record backgrounds[] = {Record{}, [] { Record r; r.fill(0xFF); return r; }(),
                                  *encodeChars("T1 ø~ abc", 0x40), randomRecord(), randomRecord()};
    for (const Record& background : backgrounds)
        for (std::size_t place = 0; place < kRecordSize; ++place)
            for (int value = 0; value < 256; ++value) {
                Record r = background;
                r[place] = static_cast<unsigned char>(value);
                records.push_back(r);
            }
    for (int k = 0; k < 20000; ++k) records.push_back(randomRecord());
    for (const Record& r : records) {
        const DecodedRecord expected = decodeRecord(r);
        char chars[kRecordChars];
        const int sum = decodeCharsInto(r.data(), chars);
        ASSERT_EQ(Text(chars, kRecordChars), expected.chars) << ::testing::PrintToString(r);
        ASSERT_EQ(sum, expected.sum) << ::testing::PrintToString(r);
    }
}

TEST(DecodeRecord, AMismatchedCheckByteIsDamage) {
    Record r = *encodeChars("T1", 0x40);
    Record wrongCheck = r;
    wrongCheck[19] ^= 0x01;
    Record wrongChar = r;
    wrongChar[2] ^= 0x01;
    EXPECT_TRUE(decodeRecord(r).intact());
    DecodedRecord a = decodeRecord(wrongCheck);
    EXPECT_FALSE(a.intact());
    EXPECT_EQ(a.sum, decodeRecord(r).sum);
    EXPECT_EQ(a.stored, wrongCheck[19]);
    EXPECT_FALSE(decodeRecord(wrongChar).intact());
}

// Every code decoding can give must be writable again, or a dumped file
// could not be rebuilt.
TEST(EncodeChars, RoundTripsEveryCodableCharacter) {
    for (int d = 0; d < 256; ++d) {
        Record r{};
        r[1] = static_cast<unsigned char>(d);
        EXPECT_TRUE(isCodable(static_cast<unsigned char>(decodeRecord(r).chars[0]))) << d;
    }
    const unsigned char keys[] = {0, 1, kHeaderMark, 0xFF, startKeyFor(20 * 107)};
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(c);
        Text chars(18, static_cast<char>(c));
        chars[static_cast<std::size_t>(c % 18)] = 'x';  // a neighbour that is decoded with the key c left behind
        for (unsigned char key : keys) {
            std::optional<Record> r = encodeChars(chars, key);
            ASSERT_EQ(r.has_value(), isCodable(static_cast<unsigned char>(c)));
            if (!r) continue;
            DecodedRecord decoded = decodeRecord(*r);
            EXPECT_EQ(decoded.chars, chars);
            EXPECT_TRUE(decoded.intact());
            EXPECT_EQ((*r)[0], key);
        }
    }
    EXPECT_TRUE(isCodable(25));
    EXPECT_TRUE(isCodable(kOeByte));
    for (int c = 32; c <= 126; ++c) EXPECT_TRUE(isCodable(static_cast<unsigned char>(c)));
}

TEST(EncodeLine, KeepsTheLineLayout) {
    const Text line = "12345678  abcd    efghij";
    std::optional<Record> r = encodeLine(line, 9);
    ASSERT_TRUE(r);
    EXPECT_EQ(layOutLine(decodeRecord(*r).chars), line);
    EXPECT_EQ(layOutLine(decodeRecord(*encodeLine("T3a", 9)).chars), padRight("T3a", 24));

    struct Refused { const char* why; Text line; } refused[] = {
        {"25 characters", Text(25, 'x')},
        {"column 9", "12345678x"},
        {"column 10", "12345678 x"},
        {"column 15", "12345678  abcdx"},
        {"column 18", "12345678  abcd   x"},
        {"no code", "\xFA"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(encodeLine(c.line, 9));
    }
}

TEST(StartKeyFor, NeverGivesTheHeaderMark) {
    for (std::uint32_t k = 0; k < 1024; ++k) EXPECT_NE(startKeyFor(k * kRecordSize), kHeaderMark) << k;
}

}  // namespace
}  // namespace dovudir
