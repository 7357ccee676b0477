#pragma once
// Short fields of a record read a word at a time: the loaders look at two or
// three fields of every line, and a look per character would cost more than
// the rest of the line.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace dovudir {

// The N characters at text as one word, the first in its lowest byte, its
// other bytes zero. Read in pieces of a power of two each: a copy of six
// bytes into a word would go through memory and hold up the read of it.
template <std::size_t N>
inline std::uint64_t charsAsWord(const char* text) {
    static_assert(N == 4 || N == 6 || N == 8);
    if constexpr (std::endian::native != std::endian::little) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < N; ++i) word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        return word;
    } else if constexpr (N == 6) {
        std::uint32_t low = 0;
        std::uint16_t high = 0;
        std::memcpy(&low, text, sizeof low);
        std::memcpy(&high, text + 4, sizeof high);
        return low | (std::uint64_t{high} << 32);
    } else {
        std::conditional_t<N == 4, std::uint32_t, std::uint64_t> word = 0;
        std::memcpy(&word, text, N);
        return word;
    }
}

// How many of the N characters of word (as charsAsWord reads them) come
// before their trailing blanks.
template <std::size_t N>
inline std::size_t lengthBeforeBlanksOf(std::uint64_t word) {
    static_assert(N <= 7, "a byte above the word's top one");
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL >> (64 - 8 * N);
    // The last character that is not a blank is the highest byte that differs.
    // Shifted up a byte above a low byte of ones, the word's highest bit lies
    // in the byte that counts the length, and no blank-only word needs a test.
    const std::uint64_t differs = word ^ kBlanks;
    return static_cast<std::size_t>(63 ^ std::countl_zero((differs << 8) | 0xFF)) / 8;
}

// How many of the N characters at text come before their trailing blanks.
template <std::size_t N>
inline std::size_t lengthBeforeBlanks(const char* text) {
    return lengthBeforeBlanksOf<N>(charsAsWord<N>(text));
}

// Whether any of the eight bytes of word is ch.
inline bool wordHoldsByte(std::uint64_t word, char ch) {
    // A byte equal to ch becomes zero; the lowest zero byte always borrows.
    const std::uint64_t v = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(ch));
    return ((v - 0x0101010101010101ULL) & ~v & 0x8080808080808080ULL) != 0;
}

// Whether any of the n bytes at text, n at least 16, is ch: looked at
// sixteen at a time, for runs of lines that nearly never hold it.
inline bool bytesHold(const char* text, std::size_t n, char ch) {
    using SixteenBytes = signed char __attribute__((vector_size(16)));
    const SixteenBytes wanted = SixteenBytes{} + static_cast<signed char>(ch);
    SixteenBytes seen{};
    SixteenBytes chunk;
    for (std::size_t i = 0; i + sizeof chunk <= n; i += sizeof chunk) {
        std::memcpy(&chunk, text + i, sizeof chunk);
        seen |= chunk == wanted;
    }
    // The last sixteen, which the chunks before may have looked at in part.
    std::memcpy(&chunk, text + n - sizeof chunk, sizeof chunk);
    seen |= chunk == wanted;
    std::uint64_t halves[2];
    std::memcpy(halves, &seen, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// Whether the N characters at text hold ch, which is not NUL: the bytes
// behind the field read as NUL.
template <std::size_t N>
inline bool holdsChar(const char* text, char ch) {
    return wordHoldsByte(charsAsWord<N>(text), ch);
}

// The bytes of a four-character word that are not c, as nonzero bytes.
constexpr std::uint32_t bytesOtherThan(std::uint32_t word, char c) {
    return word ^ (0x0101'0101u * static_cast<unsigned char>(c));
}

// Where the first zero byte of a four-character word stands, 4 when there is none.
inline std::size_t firstZeroByte(std::uint32_t word) {
    // The lowest byte that borrows is the first zero; bytes above it may
    // borrow falsely, but are not looked at.
    return static_cast<std::size_t>(std::countr_zero((word - 0x0101'0101u) & ~word & 0x8080'8080u)) / 8;
}

}  // namespace dovudir
