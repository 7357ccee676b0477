#include "datafile/field_text.h"

#include <ostream>

namespace dovudir {

FieldText& FieldText::assignLong(std::string_view text) {
    if (long_) long_->assign(text.data(), text.size());
    else long_ = std::make_unique<Text>(text);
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
    Text joined(text);
    joined += view();
    assign(joined);
}

void FieldText::append(std::string_view text) {
    const std::size_t n = size();
    if (!long_ && n + text.size() <= kInline) {
        copyShort(chars() + n, text.data(), text.size());
        size_ = static_cast<std::uint8_t>(n + text.size());
        return;
    }
    Text joined(view());
    joined += text;
    assign(joined);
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
