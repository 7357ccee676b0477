#include "datafile/record_batch.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "datafile/record_codec.h"

namespace dovudir {

namespace {

// The compiler's own vector types: SSE2 on x86-64's baseline, NEON on ARM,
// plain loops elsewhere; no instruction set is named.
using Lanes = unsigned char __attribute__((vector_size(16)));
using Words = std::uint32_t __attribute__((vector_size(16)));
using Pairs = std::uint16_t __attribute__((vector_size(16)));
using Matrix = std::array<Lanes, 16>;

static_assert(kBatchRecords == 16, "one record a byte lane");

[[gnu::always_inline]] inline Lanes splat(unsigned char byte) { return Lanes{} + byte; }

[[gnu::always_inline]] inline Lanes load(const unsigned char* bytes) {
    Lanes v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

// The byte interleaves of the low and the high halves (punpcklbw and
// punpckhbw on x86-64, zip1 and zip2 on ARM).
[[gnu::always_inline]] inline Lanes low(Lanes a, Lanes b) {
    return __builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
}
[[gnu::always_inline]] inline Lanes high(Lanes a, Lanes b) {
    return __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
}

// Interleaving vector i with vector i + n/2 moves the bits of a byte's place
// (vector, lane) one step round; four such rounds turn the 16 rows of a
// matrix into its columns, or the 4 rows of bytes 16-19 into theirs.
template <std::size_t n>
[[gnu::always_inline]] inline std::array<Lanes, n> interleaved(const std::array<Lanes, n>& m) {
    std::array<Lanes, n> t;
#pragma GCC unroll 8
    for (std::size_t i = 0; i < n / 2; ++i) {
        t[2 * i] = low(m[i], m[i + n / 2]);
        t[2 * i + 1] = high(m[i], m[i + n / 2]);
    }
    return t;
}
template <std::size_t n>
[[gnu::always_inline]] inline std::array<Lanes, n> turned(const std::array<Lanes, n>& m) {
    return interleaved(interleaved(interleaved(interleaved(m))));
}

// The first lane that is not zero; 16 where none is.
std::size_t firstSet(Lanes mask) {
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    if ((halves[0] | halves[1]) == 0) [[likely]]
        return 16;
    unsigned char flags[16];
    std::memcpy(flags, &mask, sizeof flags);
    std::size_t first = 0;
    while (flags[first] == 0) ++first;
    return first;
}

}  // namespace

std::size_t decodeBatchInto(const unsigned char* records, char* lines, BatchHeads& heads) {
    // Bytes 0-15 of each record: row r of a 16 x 16 matrix, turned into
    // columns: column 0 the start keys, 1-15 the first 15 coded characters.
    Matrix front;
#pragma GCC unroll 16
    for (std::size_t r = 0; r < 16; ++r) front[r] = load(records + r * kRecordSize);
    front = turned(front);
    // Bytes 16-19 of four records a vector (record 4q + a in lanes 4a to
    // 4a + 3: the last words of loads from byte 4), turned into the columns
    // of the last three characters and the check bytes.
    std::array<Lanes, 4> back;
#pragma GCC unroll 4
    for (std::size_t q = 0; q < 4; ++q) {
        Words w[4];
        for (std::size_t a = 0; a < 4; ++a) std::memcpy(&w[a], records + (4 * q + a) * kRecordSize + 4, sizeof(Words));
        const Words lo = __builtin_shufflevector(w[0], w[1], 2, 6, 3, 7);
        const Words hi = __builtin_shufflevector(w[2], w[3], 2, 6, 3, 7);
        back[q] = reinterpret_cast<Lanes>(__builtin_shufflevector(lo, hi, 2, 3, 6, 7));
    }
    back = turned(back);

    // The key steps, as decodeCharsInto takes them one record at a time: a
    // code at or above the offset is a character, the reserved one "ø", any
    // other a blank; the key moves on by the character in every case.
    const Lanes offset = splat(kCodeOffset);
    const Lanes reserved = splat(kReservedCode);
    const Lanes blank = splat(' ');
    const Lanes oeOverBlank = splat(kOeByte ^ ' ');
    const Lanes start = front[0];
    Lanes key = start;
    Matrix chars;
    Lanes tail[2];
#pragma GCC unroll 18
    for (std::size_t i = 0; i < kRecordChars; ++i) {
        const Lanes coded = i + 1 < 16 ? front[i + 1] : back[i + 1 - 16];
        const Lanes d = coded - key;
        const auto isChar = reinterpret_cast<Lanes>(d >= offset);
        const auto isOe = reinterpret_cast<Lanes>(d == reserved);
        const Lanes c = ((d - offset) & isChar) | ((blank ^ (isOe & oeOverBlank)) & ~isChar);
        key += c;
        (i < 16 ? chars[i] : tail[i - 16]) = c;
    }
    const auto damaged = reinterpret_cast<Lanes>(key - start != back[3]);

    // Characters 0-15 back into rows, one line's first 16 a row; characters
    // 16 and 17 as pairs, one line's a pair.
    std::memcpy(heads.first, &chars[0], sizeof heads.first);
    std::memcpy(heads.second, &chars[1], sizeof heads.second);
    chars = turned(chars);
    const auto lowPairs = reinterpret_cast<Pairs>(low(tail[0], tail[1]));
    const auto highPairs = reinterpret_cast<Pairs>(high(tail[0], tail[1]));
#pragma GCC unroll 16
    for (std::size_t r = 0; r < 16; ++r) {
        char* line = lines + r * kRecordChars;
        std::memcpy(line, &chars[r], 16);
        const std::uint16_t pair = r < 8 ? lowPairs[r] : highPairs[r - 8];
        std::memcpy(line + 16, &pair, sizeof pair);
    }
    return firstSet(damaged);
}

std::size_t firstStopLine(const BatchHeads& heads, char a, char b) {
    const Lanes first = load(heads.first);
    const Lanes second = load(heads.second);
    const auto isA = reinterpret_cast<Lanes>(first == splat(static_cast<unsigned char>(a)));
    const auto isB = reinterpret_cast<Lanes>(first == splat(static_cast<unsigned char>(b)));
    const auto isMark = reinterpret_cast<Lanes>(first == splat('^')) &
                        reinterpret_cast<Lanes>((second | splat(0x20)) == splat('f'));
    return firstSet(isA | isB | isMark);
}

}  // namespace dovudir
