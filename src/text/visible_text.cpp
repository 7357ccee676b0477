/*
 * Rewrites a UTF-8 text so that control characters and invalid bytes show as escapes. visibleText
 * takes one decoded character at a time and either copies its bytes or hands it to cEscapeOf and
 * appendHex.
 */
#include "text/visible_text.h"

#include "text/utf8.h"

namespace dovudir {
namespace {

void appendHex(std::string& out, unsigned value) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

// The C escape of a C0 control, or 0 for those that have none.
char cEscapeOf(unsigned char c) {
    switch (c) {
        case 0x07: return 'a';
        case 0x08: return 'b';
        case 0x09: return 't';
        case 0x0A: return 'n';
        case 0x0B: return 'v';
        case 0x0C: return 'f';
        case 0x0D: return 'r';
        case 0x1B: return 'e';
        default: return 0;
    }
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Utf8Step step = decodeUtf8(text);
        const std::string_view bytes = text.substr(0, step.consumed);
        text.remove_prefix(step.consumed);
        if (step.codePoint < 0) {
            for (char byte : bytes) appendHex(out, static_cast<unsigned char>(byte));
        } else if (step.codePoint < 0x20 || step.codePoint == 0x7F) {
            const auto c = static_cast<unsigned char>(step.codePoint);
            // The result 0 means there is no letter, so NUL itself goes out as \x00.
            if (const char name = cEscapeOf(c)) {
                out += '\\';
                out += name;
            } else {
                appendHex(out, c);
            }
        } else if (step.codePoint >= 0x80 && step.codePoint <= 0x9F) {
            // U+009B comes in as the two bytes C2 9B and goes out as the single \x9b; copied as it
            // is, a terminal could take it for the start of a control sequence.
            appendHex(out, static_cast<unsigned>(step.codePoint));
        } else {
            out += bytes;
        }
    }
    return out;
}

}  // namespace dovudir
