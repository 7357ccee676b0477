#pragma once
// A terminal control sequence built in place and added to the output in
// one go: a frame is mostly moves and colour codes of a few bytes each.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace dovudir {

class ControlSequence {
public:
    explicit ControlSequence(std::string& out) : out_(out) {}
    ControlSequence(const ControlSequence&) = delete;
    ControlSequence& operator=(const ControlSequence&) = delete;
    ~ControlSequence() { out_.append(bytes_.data(), length_); }

    ControlSequence& operator<<(char c) {
        if (length_ == bytes_.size()) flush();
        bytes_[length_++] = c;
        return *this;
    }
    ControlSequence& operator<<(std::string_view text) {
        if (text.size() > bytes_.size() - length_) flush();
        if (text.size() > bytes_.size()) {
            out_ += text;
        } else {
            std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(length_));
            length_ += text.size();
        }
        return *this;
    }
    // n is not negative; it mostly has one or two digits.
    ControlSequence& number(int n) {
        if (n < 10) return *this << static_cast<char>('0' + n);
        if (n < 100) return *this << static_cast<char>('0' + n / 10) << static_cast<char>('0' + n % 10);
        std::array<char, 12> digits;
        auto start = digits.end();
        do {
            *--start = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        return *this << std::string_view(&*start, static_cast<std::size_t>(digits.end() - start));
    }
    // CSI n final, with n left out where it is 1.
    ControlSequence& relative(int n, char final) {
        *this << "\x1b[";
        if (n != 1) number(n);
        return *this << final;
    }

private:
    void flush() {
        out_.append(bytes_.data(), length_);
        length_ = 0;
    }

    std::string& out_;
    std::array<char, 48> bytes_;
    std::size_t length_ = 0;
};

}  // namespace dovudir
