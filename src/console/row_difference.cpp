#include "console/row_difference.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace dovudir {
namespace {

// Cells are plain bytes, so rows compare as memory, a word at a time.
static_assert(std::has_unique_object_representations_v<Cell>);
constexpr std::size_t kRowBytes = Screen::kCols * sizeof(Cell);
constexpr std::size_t kRowWords = kRowBytes / sizeof(std::uint64_t);
static_assert(kRowWords * sizeof(std::uint64_t) == kRowBytes && kRowWords % 2 == 0);

std::uint64_t differingBits(const unsigned char* a, const unsigned char* b, std::size_t word) {
    std::uint64_t x, y;
    std::memcpy(&x, a + word * sizeof x, sizeof x);
    std::memcpy(&y, b + word * sizeof y, sizeof y);
    return x ^ y;
}

// The first and the last byte of a word that differ, given the bits that do.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
std::size_t lowestByte(std::uint64_t bits) { return static_cast<std::size_t>((kLittleEndian ? std::countr_zero(bits) : std::countl_zero(bits)) / 8); }
std::size_t highestByte(std::uint64_t bits) { return 7 - static_cast<std::size_t>((kLittleEndian ? std::countl_zero(bits) : std::countr_zero(bits)) / 8); }

}  // namespace

bool differingColumns(const Cell* now, const Cell* was, int& from, int& to) {
    const auto* a = reinterpret_cast<const unsigned char*>(now);
    const auto* b = reinterpret_cast<const unsigned char*>(was);
    // Two words a step from the front, then from the back; most rows a
    // frame compares differ, so no whole-row compare goes first.
    std::size_t word = 0;
    while (word < kRowWords && (differingBits(a, b, word) | differingBits(a, b, word + 1)) == 0) word += 2;
    if (word == kRowWords) return false;
    if (differingBits(a, b, word) == 0) ++word;
    from = static_cast<int>((word * 8 + lowestByte(differingBits(a, b, word))) / sizeof(Cell)) + 1;
    std::size_t back = kRowWords - 1;
    while ((differingBits(a, b, back) | differingBits(a, b, back - 1)) == 0) back -= 2;
    if (differingBits(a, b, back) == 0) --back;
    to = static_cast<int>((back * 8 + highestByte(differingBits(a, b, back))) / sizeof(Cell)) + 1;
    return true;
}

}  // namespace dovudir
