#pragma once
// The text of a position-table field. Nearly every one is a few characters
// (a frame type, an OF code, a mark), so it is kept in place; the rare longer
// one, several states joined by "/", lives on the heap. A search writes tens
// of thousands of fields, which a general string makes the larger part of it.
// A longer text keeps room in front as well as behind, so that a line that
// joins a state in front of it costs no more than one that joins it behind:
// neither grows with the states joined before.

#include <array>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

// Sixteen bytes: the first holds the length of a text kept in place, which
// follows it; for a longer one it holds kLongTag and the last eight bytes
// point to the heap text. Emptying a field writes one byte, and a table of
// them is moved round as plain bytes.
class alignas(8) FieldText {
public:
    static constexpr std::size_t kInline = 15;

    FieldText() = default;
    explicit FieldText(std::string_view text) { assign(text); }
    FieldText(const FieldText& other) { *this = other; }
    FieldText(FieldText&& other) noexcept : bytes_(other.bytes_) { other.bytes_[0] = 0; }
    ~FieldText() {
        if (isLong()) deleteLong();
    }
    FieldText& operator=(const FieldText& other) {
        if (this == &other) return *this;
        if (other.isLong()) return assignLong(other.longText()->view());
        if (isLong()) deleteLong();
        bytes_ = other.bytes_;
        return *this;
    }
    FieldText& operator=(FieldText&& other) noexcept {
        if (this == &other) return *this;
        if (isLong()) deleteLong();
        bytes_ = other.bytes_;
        other.bytes_[0] = 0;
        return *this;
    }
    FieldText& operator=(std::string_view text) { return assign(text); }
    FieldText& operator=(const char* text) { return assign(std::string_view(text)); }
    FieldText& operator=(const Text& text) { return assign(std::string_view(text)); }

    std::string_view view() const { return isLong() ? longText()->view() : std::string_view(chars(), bytes_[0]); }
    operator std::string_view() const { return view(); }
    Text text() const { return Text(view()); }

    std::size_t size() const { return isLong() ? longText()->view().size() : bytes_[0]; }
    bool empty() const { return size() == 0; }
    char operator[](std::size_t i) const { return view()[i]; }
    char back() const { return view().back(); }

    void clear() {
        if (isLong()) [[unlikely]] deleteLong();
        bytes_[0] = 0;
    }

    // Empties the fields, one byte written each where none of them holds a
    // heap text: a table is cleared whole for every printing.
    template <typename... Fields>
    static void clearAll(Fields&... fields) {
        if (((fields.bytes_[0] | ...) & kBitsOfTagOnly) != 0) [[unlikely]] (fields.clear(), ...);
        else ((fields.bytes_[0] = 0), ...);
    }

    FieldText& assign(std::string_view text) {
        if (text.size() > kInline) return assignLong(text);
        // The text may lie in the heap text, whose pointer the characters
        // overwrite: it goes only once they are copied.
        LongText* const old = isLong() ? longText() : nullptr;
        copyShort(chars(), text.data(), text.size());
        bytes_[0] = static_cast<unsigned char>(text.size());
        delete old;
        return *this;
    }
    FieldText& assign(char c) {
        if (isLong()) deleteLong();
        bytes_[1] = static_cast<unsigned char>(c);
        bytes_[0] = 1;
        return *this;
    }
    // The first n of N characters that may all be read from text, which is
    // not this one's own: the N are copied as they stand, in a word or two,
    // for the readers that set tens of thousands of fields of a known width.
    template <std::size_t N>
    FieldText& assignFirst(const char* text, std::size_t n) {
        static_assert(N <= kInline, "kept in place");
        if (isLong()) [[unlikely]] deleteLong();
        std::memcpy(chars(), text, N);
        bytes_[0] = static_cast<unsigned char>(n);
        return *this;
    }

    // text, then this one's own.
    void prepend(std::string_view text);
    void append(std::string_view text);
    void append(char c) { append(std::string_view(&c, 1)); }
    // Removes the character at i.
    void erase(std::size_t i);
    // Keeps the first n characters (n at most size()).
    void truncate(std::size_t n);

    friend bool operator==(const FieldText& a, const FieldText& b) { return a.view() == b.view(); }
    friend bool operator==(const FieldText& a, std::string_view b) { return a.view() == b; }

private:
    // The text, when it is longer than kInline: the bytes from start on.
    struct LongText {
        Text bytes;
        std::size_t start = 0;  // the room in front
        std::string_view view() const { return std::string_view(bytes).substr(start); }
    };
    static constexpr unsigned char kLongTag = 0xFF;
    // Bits of the first byte that no length in place sets.
    static constexpr unsigned kBitsOfTagOnly = kLongTag & ~kInline;
    static constexpr std::size_t kPointerAt = 8;

    bool isLong() const { return bytes_[0] == kLongTag; }
    LongText* longText() const {
        LongText* text;
        std::memcpy(&text, bytes_.data() + kPointerAt, sizeof text);
        return text;
    }
    // Makes this one hold a heap text (if it does not yet) and returns it.
    LongText& makeLong();
    void deleteLong() {
        delete longText();
        bytes_[0] = 0;
    }
    FieldText& assignLong(std::string_view text);
    char* chars() { return reinterpret_cast<char*>(bytes_.data() + 1); }
    const char* chars() const { return reinterpret_cast<const char*>(bytes_.data() + 1); }

    // Copies n <= kInline characters, the source read whole before anything
    // is written, so that it may overlap the destination. Texts this short
    // cost less copied in a few words than handed to a copy routine.
    static void copyShort(char* to, const char* from, std::size_t n) {
        if (n >= 8) copyEnds<std::uint64_t>(to, from, n);
        else if (n >= 4) copyEnds<std::uint32_t>(to, from, n);
        else if (n >= 2) copyEnds<std::uint16_t>(to, from, n);
        else if (n == 1) to[0] = from[0];
    }
    // The first and the last word of n characters, n from one word to two.
    template <typename Word>
    static void copyEnds(char* to, const char* from, std::size_t n) {
        Word head, tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
    }

    // Byte 0 the length or kLongTag, then the characters in place; bytes
    // behind the text are never set, and only bytes may be copied while
    // they hold no value.
    std::array<unsigned char, 1 + kInline> bytes_{};
};
static_assert(sizeof(FieldText) == 16);

// Joined texts are plain texts.
inline Text operator+(const FieldText& a, std::string_view b) {
    Text joined(a.view());
    joined += b;
    return joined;
}
inline Text operator+(Text a, const FieldText& b) {
    a += b.view();
    return a;
}

// For test messages.
std::ostream& operator<<(std::ostream& out, const FieldText& text);

}  // namespace dovudir
