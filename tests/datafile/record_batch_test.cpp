#include "datafile/record_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
        const std::size_t damaged = decodeBatchInto(file.data() + first * kRecordSize, lines);
        std::size_t expectedDamaged = kBatchRecords;
        for (std::size_t k = 0; k < kBatchRecords; ++k) {
            const Record& r = records[first + k];
            char chars[kRecordChars];
            const int sum = decodeCharsInto(r.data(), chars);
            ASSERT_EQ(std::string_view(lines + k * kRecordChars, kRecordChars), std::string_view(chars, kRecordChars))
                << "record " << first + k << " in place " << k;
            if (sum != r[19] && expectedDamaged == kBatchRecords) expectedDamaged = k;
        }
        ASSERT_EQ(damaged, expectedDamaged) << "batch from record " << first;
        ++firstDamagedSeen[damaged];
    }
    for (std::size_t place = 0; place <= kBatchRecords; ++place) EXPECT_GT(firstDamagedSeen[place], 0u) << place;
}

}  // namespace
}  // namespace dovudir
