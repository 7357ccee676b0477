#pragma once
// Keys as the program reads them: an ordinary key is its code page 865
// character, an extended key its PC scan code. A key is no text; where one
// goes into a text, the caller takes its character out.

#include <cstdint>

namespace dovudir {

struct Key {
    enum class Kind : std::uint8_t { character, extended };

    Kind kind = Kind::character;
    unsigned char code = 0;  // the character's byte, or the scan code

    constexpr bool isCharacter() const { return kind == Kind::character; }
    constexpr bool isExtended() const { return kind == Kind::extended; }
    constexpr char character() const { return static_cast<char>(code); }
    constexpr int scanCode() const { return code; }

    constexpr bool operator==(const Key&) const = default;
};

namespace keys {

constexpr Key character(char c) { return {Key::Kind::character, static_cast<unsigned char>(c)}; }
constexpr Key extended(int scanCode) { return {Key::Kind::extended, static_cast<unsigned char>(scanCode)}; }

inline constexpr Key up = extended(72);
inline constexpr Key down = extended(80);
inline constexpr Key left = extended(75);
inline constexpr Key right = extended(77);
inline constexpr Key home = extended(71);
inline constexpr Key end = extended(79);
inline constexpr Key pageUp = extended(73);
inline constexpr Key pageDown = extended(81);
inline constexpr Key insert = extended(82);
inline constexpr Key del = extended(83);
inline constexpr Key f1 = extended(59);
inline constexpr Key f2 = extended(60);
inline constexpr Key f3 = extended(61);
inline constexpr Key shiftTab = extended(15);
inline constexpr Key altI = extended(23);
inline constexpr Key altS = extended(31);

inline constexpr Key esc = character('\x1b');
inline constexpr Key enter = character('\r');
inline constexpr Key backspace = character('\b');
inline constexpr Key tab = character('\t');

}  // namespace keys
}  // namespace dovudir
