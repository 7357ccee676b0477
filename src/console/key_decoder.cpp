#include "console/key_decoder.h"

#include <algorithm>

#include "console/keys.h"
#include "console/terminal_key_table.h"
#include "console/utf8_input.h"
#include "text/cp865.h"

namespace dovudir {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";

bool isFinalByte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool isParameterByte(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

// The modifier bits of xterm's modifier parameter (1 + the bits); a missing
// or malformed parameter means none.
int modifiersOf(std::string_view parameter) {
    int value = 0;
    for (char c : parameter) {
        if (c < '0' || c > '9' || value > 255) return 0;
        value = 10 * value + (c - '0');
    }
    return value >= 2 ? value - 1 : 0;
}

// The parameter after the first ";" of a sequence's body: the modifier of
// "1;5A" and "15;2~".
std::string_view modifierParameter(std::string_view body) {
    const std::size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos) return {};
    body.remove_prefix(semicolon + 1);
    return body.substr(0, body.find(';'));
}

// The code page 865 key of a typed character; characters the code page
// lacks give no key.
std::optional<Key> characterKey(long codePoint) {
    if (codePoint < 0) return std::nullopt;
    int byte = cp865ByteOf(static_cast<char32_t>(codePoint));
    if (byte <= 0) return std::nullopt;
    return keys::character(static_cast<char>(byte));
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    pending_ += bytes;
    idleMs_ = 0;
    decode(false);
}

void KeyDecoder::elapse(int milliseconds) {
    if (!unfinished()) return;
    idleMs_ += milliseconds;
    if (idleMs_ < (pasting_ ? kPasteWaitMs : kEscapeWaitMs)) return;
    idleMs_ = 0;
    const bool endsPaste = pasting_;
    decode(true);
    if (endsPaste) pasting_ = false;
    // A report that pauses has ended, whether or not its terminator came.
    inString_ = StringKind::none;
}

int KeyDecoder::waitMs() const {
    const int wait = (pasting_ ? kPasteWaitMs : kEscapeWaitMs) - idleMs_;
    return wait > 0 ? wait : 0;
}

std::optional<Key> KeyDecoder::nextKey() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::decode(bool timedOut) {
    std::size_t done = 0;
    while (done < pending_.size()) {
        Step step = decodeItem(std::string_view(pending_).substr(done), timedOut);
        if (step.consumed == 0) break;
        done += step.consumed;
        if (step.key) keys_.push_back(*step.key);
    }
    pending_.erase(0, done);
}

KeyDecoder::Step KeyDecoder::decodeItem(std::string_view b, bool timedOut) {
    const auto c = static_cast<unsigned char>(b[0]);
    if (skippingSequence_) {
        if (isParameterByte(c) || isIntermediateByte(c)) return {1, {}};
        skippingSequence_ = false;
        if (isFinalByte(c)) return {1, {}};
    }
    if (inString_ != StringKind::none) {
        Step step = decodeInString(b, timedOut);
        if (inString_ != StringKind::none || step.consumed > 0) return step;
        // An ESC that is not the terminator ends the report and starts afresh.
    }
    if (pasting_) return decodePasted(b, timedOut);
    if (c == kEsc) return decodeEscape(b, timedOut);
    if (c >= 0x80) {
        Utf8Step u = decodeUtf8Input(b, timedOut);
        return {u.consumed, u.consumed ? characterKey(u.codePoint) : std::nullopt};
    }
    switch (c) {
        case 0x00: return {1, {}};  // would read as the start of an extended key
        case 0x08:
        case 0x7F: return {1, keys::backspace};
        case 0x0A:
        case 0x0D: return {1, keys::enter};
        default: return {1, keys::character(static_cast<char>(c))};
    }
}

KeyDecoder::Step KeyDecoder::decodeEscape(std::string_view b, bool timedOut) {
    if (b.size() == 1) return timedOut ? Step{1, keys::esc} : Step{};
    const auto next = static_cast<unsigned char>(b[1]);
    switch (next) {
        case kEsc: {
            // ESC and a whole sequence is that key with Alt (rxvt's Alt-Down
            // is ESC ESC [B), which no screen uses; a lone second ESC makes
            // the first one Esc.
            if (b.size() == 2) return timedOut ? Step{1, keys::esc} : Step{};
            if (b[2] != '[' && b[2] != 'O') return {1, keys::esc};
            const Step inner = decodeEscape(b.substr(1), timedOut);
            return {inner.consumed == 0 ? 0 : 1 + inner.consumed, {}};
        }
        case '[': return decodeCsi(b, timedOut);
        case 'O': return decodeSs3(b, timedOut);
        case ']':
        case 'P':
        case '_':
        case '^':
        case 'X': return startString(b, timedOut);
        case '\t': return {2, keys::shiftTab};  // the Linux console's Shift-Tab
        default: break;
    }
    // Alt with a letter or digit is a PC key of its own; Alt with any other
    // key has none, so neither the Alt nor the key may act.
    if (next < 0x80) return {2, keyForAltCharacter(static_cast<char>(next))};
    Utf8Step u = decodeUtf8Input(b.substr(1), timedOut);
    return {u.consumed ? 1 + u.consumed : 0, {}};
}

KeyDecoder::Step KeyDecoder::decodeCsi(std::string_view b, bool timedOut) {
    const Step unfinished = timedOut ? Step{b.size(), {}} : Step{};
    if (b.size() < 3) return unfinished;
    if (b[2] == 'M') {
        // An X10 mouse report: three bytes of button and place follow.
        if (b.size() < 6) return unfinished;
        return {6, {}};
    }
    if (b[2] == '[') {
        // The Linux console's F1-F5: CSI [ and one more byte.
        if (b.size() < 4) return unfinished;
        if (!isFinalByte(static_cast<unsigned char>(b[3]))) return {3, {}};
        return decodeSequence(std::string("[[") + b[3], 4);
    }
    for (std::size_t i = 2; i < b.size(); ++i) {
        if (i >= kMaxSequence) {
            skippingSequence_ = true;
            return {i, {}};
        }
        const auto x = static_cast<unsigned char>(b[i]);
        if (x == '$' || isFinalByte(x)) {
            const std::string_view body = b.substr(2, i - 2);
            // Private markers and intermediates belong to reports and forms
            // no key uses.
            if (body.find_first_of("<=>? !\"#%&'()*+,-./") != std::string_view::npos) return {i + 1, {}};
            char final = static_cast<char>(x);
            int modifiers = modifiersOf(modifierParameter(body));
            // rxvt's modified keys: "$" Shift, "^" Ctrl, "@" both.
            if (final == '$') modifiers |= kShiftModifier;
            if (final == '^') modifiers |= kCtrlModifier;
            if (final == '@') modifiers |= kShiftModifier | kCtrlModifier;
            if (final == '$' || final == '^' || final == '@') final = '~';
            std::string canonical = "[";
            if (final == '~') canonical += body.substr(0, body.find(';'));
            canonical += final;
            return decodeSequence(canonical, i + 1, modifiers);
        }
        if (!isParameterByte(x) && !isIntermediateByte(x)) return {i, {}};  // broken off: drop what came
    }
    return unfinished;
}

KeyDecoder::Step KeyDecoder::decodeSs3(std::string_view b, bool timedOut) {
    for (std::size_t i = 2; i < b.size(); ++i) {
        if (i >= kMaxSequence) {
            skippingSequence_ = true;
            return {i, {}};
        }
        const auto x = static_cast<unsigned char>(b[i]);
        if (isParameterByte(x)) continue;  // a modifier ("O5A" is Ctrl-Up)
        if (isFinalByte(x)) {
            std::string_view digits = b.substr(2, i - 2);
            if (const std::size_t semicolon = digits.find(';'); semicolon != std::string_view::npos)
                digits.remove_prefix(semicolon + 1);
            return decodeSequence(std::string("O") + static_cast<char>(x), i + 1, modifiersOf(digits));
        }
        return {i, {}};
    }
    // ESC O and nothing more is Alt-O, typed on its own.
    if (timedOut && b.size() == 2) return {2, keyForAltCharacter('o')};
    return timedOut ? Step{b.size(), {}} : Step{};
}

KeyDecoder::Step KeyDecoder::decodeSequence(std::string_view canonical, std::size_t consumed, int modifiers) {
    if (canonical == "[200~") {
        pasting_ = true;
        afterPastedCr_ = false;
        return {consumed, {}};
    }
    return {consumed, keyForSequence(canonical, modifiers)};
}

// OSC (ESC ]), DCS (ESC P), APC (ESC _), PM (ESC ^) and SOS (ESC X) are
// reports that run to their terminator. ESC P and ESC X with nothing behind
// them are Alt with Shift and the letter.
KeyDecoder::Step KeyDecoder::startString(std::string_view b, bool timedOut) {
    const char kind = b[1];
    const bool altLetter = kind == 'P' || kind == 'X';
    if (b.size() == 2 && !timedOut) return {};
    if (b.size() == 2 || (altLetter && b[2] == kEsc)) return {2, altLetter ? keyForAltCharacter(kind) : std::nullopt};
    inString_ = kind == ']' ? StringKind::osc : StringKind::other;
    stringBytes_ = 0;
    return {2, {}};
}

// Inside a report every byte is swallowed up to its terminator (ST, ESC \;
// for OSC also BEL). Any other ESC ends it unfinished and is read afresh
// (consumed 0 with the report ended); so does a report that runs too long.
KeyDecoder::Step KeyDecoder::decodeInString(std::string_view b, bool timedOut) {
    const auto c = static_cast<unsigned char>(b[0]);
    if (c == 0x07 && inString_ == StringKind::osc) {
        inString_ = StringKind::none;
        return {1, {}};
    }
    if (c == kEsc) {
        if (b.size() == 1 && !timedOut) return {};
        inString_ = StringKind::none;
        if (b.size() == 1 || b[1] == '\\') return {b.size() == 1 ? 1u : 2u, {}};
        return {};
    }
    if (++stringBytes_ >= kMaxStringSequence) inString_ = StringKind::none;
    return {1, {}};
}

// Inside a paste only the end marker counts: text is typed, line ends become
// Return, and every other control byte (ESC included) is dropped, so pasted
// escape sequences cannot act as keys.
KeyDecoder::Step KeyDecoder::decodePasted(std::string_view b, bool timedOut) {
    const auto c = static_cast<unsigned char>(b[0]);
    if (c == kEsc) {
        if (b.starts_with(kPasteEnd)) {
            pasting_ = false;
            return {kPasteEnd.size(), {}};
        }
        if (b.starts_with(kPasteStart)) return {kPasteStart.size(), {}};
        if (b.size() < kPasteEnd.size() && (kPasteEnd.starts_with(b) || kPasteStart.starts_with(b)))
            return timedOut ? Step{1, {}} : Step{};
        return {1, {}};
    }
    const bool afterCr = afterPastedCr_;
    afterPastedCr_ = c == '\r';
    if (c == '\r') return {1, keys::enter};
    if (c == '\n') return {1, afterCr ? std::nullopt : std::optional<Key>(keys::enter)};
    if (c < 0x20 || c == 0x7F) return {1, {}};
    if (c < 0x80) return {1, keys::character(static_cast<char>(c))};
    Utf8Step u = decodeUtf8Input(b, timedOut);
    return {u.consumed, u.consumed ? characterKey(u.codePoint) : std::nullopt};
}

}  // namespace dovudir
