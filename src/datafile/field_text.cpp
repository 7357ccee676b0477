#include "datafile/field_text.h"

#include <ostream>

namespace dovudir {

FieldText::LongText& FieldText::makeLong() {
    if (isLong()) return *longText();
    LongText* text = new LongText;
    std::memcpy(bytes_.data() + kPointerAt, &text, sizeof text);
    bytes_[0] = kLongTag;
    return *text;
}

FieldText& FieldText::assignLong(std::string_view text) {
    if (isLong()) {
        // The text may lie in the bytes themselves, which assign allows for.
        LongText& own = *longText();
        own.bytes.assign(text.data(), text.size());
        own.start = 0;
        return *this;
    }
    // Copied out before the pointer takes the place of the characters.
    Text bytes(text);
    makeLong().bytes = std::move(bytes);
    return *this;
}

void FieldText::prepend(std::string_view text) {
    const std::size_t n = size();
    if (!isLong() && n + text.size() <= kInline) {
        // The text may lie in this one's own characters: it is set aside first.
        std::array<char, kInline> front;
        copyShort(front.data(), text.data(), text.size());
        std::memmove(chars() + text.size(), chars(), n);
        copyShort(chars(), front.data(), text.size());
        bytes_[0] = static_cast<unsigned char>(n + text.size());
        return;
    }
    if (isLong() && longText()->start >= text.size()) {
        LongText& own = *longText();
        own.start -= text.size();
        std::memmove(own.bytes.data() + own.start, text.data(), text.size());
        return;
    }
    // Made anew with as much room in front as the joined text takes, so
    // that the room runs out only after the text has doubled.
    const std::size_t room = n + text.size();
    Text bytes;
    bytes.reserve(2 * room);
    bytes.append(room, ' ');
    bytes += text;
    bytes += view();
    LongText& own = makeLong();
    own.bytes = std::move(bytes);
    own.start = room;
}

void FieldText::append(std::string_view text) {
    const std::size_t n = size();
    if (!isLong() && n + text.size() <= kInline) {
        copyShort(chars() + n, text.data(), text.size());
        bytes_[0] = static_cast<unsigned char>(n + text.size());
        return;
    }
    if (isLong()) {
        // Grows as a string grows; the text may lie in the bytes, which
        // append allows for.
        longText()->bytes.append(text.data(), text.size());
        return;
    }
    Text joined(view());
    joined += text;
    assignLong(joined);
}

void FieldText::erase(std::size_t i) {
    if (i >= size()) return;
    Text rest(view());
    rest.erase(i, 1);
    assign(rest);
}

void FieldText::truncate(std::size_t n) {
    if (n >= size()) return;
    if (!isLong()) {
        bytes_[0] = static_cast<unsigned char>(n);
        return;
    }
    assign(view().substr(0, n));
}

std::ostream& operator<<(std::ostream& out, const FieldText& text) { return out << text.view(); }

}  // namespace dovudir
