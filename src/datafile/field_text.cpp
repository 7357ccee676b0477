#include "datafile/field_text.h"

#include <ostream>

namespace dovudir {

FieldText& FieldText::assignLong(std::string_view text) {
    if (!long_) long_ = std::make_unique<LongText>();
    // The text may lie in the bytes themselves, which assign allows for.
    long_->bytes.assign(text.data(), text.size());
    long_->start = 0;
    return *this;
}

void FieldText::prepend(std::string_view text) {
    const std::size_t n = size();
    if (!long_ && n + text.size() <= kInline) {
        // The text may lie in this one's own characters: it is set aside first.
        std::array<char, kInline> front;
        copyShort(front.data(), text.data(), text.size());
        std::memmove(chars() + text.size(), chars(), n);
        copyShort(chars(), front.data(), text.size());
        size_ = static_cast<std::uint8_t>(n + text.size());
        return;
    }
    if (long_ && long_->start >= text.size()) {
        long_->start -= text.size();
        std::memmove(long_->bytes.data() + long_->start, text.data(), text.size());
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
    if (!long_) long_ = std::make_unique<LongText>();
    long_->bytes = std::move(bytes);
    long_->start = room;
}

void FieldText::append(std::string_view text) {
    const std::size_t n = size();
    if (!long_ && n + text.size() <= kInline) {
        copyShort(chars() + n, text.data(), text.size());
        size_ = static_cast<std::uint8_t>(n + text.size());
        return;
    }
    if (long_) {
        // Grows as a string grows; the text may lie in the bytes, which
        // append allows for.
        long_->bytes.append(text.data(), text.size());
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
    if (!long_) {
        size_ = static_cast<std::uint8_t>(n);
        return;
    }
    assign(view().substr(0, n));
}

std::ostream& operator<<(std::ostream& out, const FieldText& text) { return out << text.view(); }

}  // namespace dovudir
