#include "datafile/record_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

#include "datafile/record_codec.h"

namespace dovudir {
namespace {

// Bytes that decode to the given codes after the key is taken off, with the
// check byte of their sum.
Record recordOfCodes(unsigned char start, const std::array<unsigned char, kRecordChars>& codes) {
    Record r{};
    r[0] = start;
    unsigned key = start;
    for (std::size_t i = 0; i < kRecordChars; ++i) {
        r[i + 1] = static_cast<unsigned char>(key + codes[i]);
        key = (key + kCharOfCode[codes[i]]) & 0xFF;
    }
    r[19] = static_cast<unsigned char>(key - start);
    return r;
}

// The batch must give what the record-by-record decoder gives, lines and
// damage alike, wherever a batch starts among records of every kind.
TEST(DecodeBatchInto, AgreesWithTheRecordByRecordDecoder) {
    std::mt19937 random(20270103);
    auto byte = [&random] { return static_cast<unsigned char>(random() & 0xFF); };
    auto randomCodes = [&] {
        std::array<unsigned char, kRecordChars> codes;
        for (unsigned char& d : codes) {
            // Blanks, "ø" and characters about equally often.
            const auto kind = random() % 3;
            d = kind == 0 ? static_cast<unsigned char>(random() % kCodeOffset)
                : kind == 1 ? static_cast<unsigned char>(kReservedCode)
                            : static_cast<unsigned char>(kCodeOffset + random() % (256 - kCodeOffset));
        }
        return codes;
    };
    std::vector<Record> records;
    // Every code value in every place, among codes of every kind.
    for (std::size_t place = 0; place < kRecordChars; ++place)
        for (int d = 0; d < 256; ++d) {
            auto codes = randomCodes();
            codes[place] = static_cast<unsigned char>(d);
            records.push_back(recordOfCodes(byte(), codes));
        }
    // Bytes at random, which are nearly always damaged.
    for (int k = 0; k < 500; ++k) {
        Record r;
        for (unsigned char& b : r) b = byte();
        records.push_back(r);
    }
    std::shuffle(records.begin(), records.end(), random);
    // A wrong check byte now and then, so that the first damaged record of a
    // batch lies in every place, or in none.
    for (Record& r : records)
        if (random() % 24 == 0) r[19] = static_cast<unsigned char>(r[19] + 1 + random() % 255);

    std::vector<unsigned char> file;
    for (const Record& r : records) file.insert(file.end(), r.begin(), r.end());
    std::vector<std::size_t> firstDamagedSeen(kBatchRecords + 1, 0);
    for (std::size_t first = 0; first + kBatchRecords <= records.size(); ++first) {
        char lines[kBatchRecords * kRecordChars];
        BatchHeads heads;
        const std::size_t damaged = decodeBatchInto(file.data() + first * kRecordSize, lines, heads);
        std::size_t expectedDamaged = kBatchRecords;
        for (std::size_t k = 0; k < kBatchRecords; ++k) {
            const Record& r = records[first + k];
            char chars[kRecordChars];
            const int sum = decodeCharsInto(r.data(), chars);
            ASSERT_EQ(std::string_view(lines + k * kRecordChars, kRecordChars), std::string_view(chars, kRecordChars))
                << "record " << first + k << " in place " << k;
            ASSERT_EQ(heads.first[k], static_cast<unsigned char>(chars[0])) << first + k;
            ASSERT_EQ(heads.second[k], static_cast<unsigned char>(chars[1])) << first + k;
            if (sum != r[19] && expectedDamaged == kBatchRecords) expectedDamaged = k;
        }
        ASSERT_EQ(damaged, expectedDamaged) << "batch from record " << first;
        ++firstDamagedSeen[damaged];
    }
    for (std::size_t place = 0; place <= kBatchRecords; ++place) EXPECT_GT(firstDamagedSeen[place], 0u) << place;
}

// A batch's stop is found from its heads as RunStops finds it line by line.
TEST(FirstStopLine, FindsTheFirstLineThatEndsARun) {
    struct Case {
        const char* name;
        const char* heads;  // first and second characters of lines 0, 1, ...
        std::size_t first;
    } cases[] = {
        {"none", "A1B2A3", kBatchRecords},
        {"the first character", "A1T2E3", 1},
        {"the other first character", "A1E3T2", 1},
        {"the end mark", "A1^F", 1},
        {"the end mark in small letters", "A1A2^f", 2},
        {"a caret alone is no mark", "^G^ T1", 2},
        {"the last line", "A1A2A3A4A5A6A7A8A9B0B1B2B3B4B5E6", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchHeads heads;
        std::fill(std::begin(heads.first), std::end(heads.first), 'A');
        std::fill(std::begin(heads.second), std::end(heads.second), 'F');
        const std::string_view given(c.heads);
        for (std::size_t k = 0; 2 * k < given.size(); ++k) {
            heads.first[k] = static_cast<unsigned char>(given[2 * k]);
            heads.second[k] = static_cast<unsigned char>(given[2 * k + 1]);
        }
        EXPECT_EQ(firstStopLine(heads, 'T', 'E'), c.first);
    }
}

}  // namespace
}  // namespace dovudir
