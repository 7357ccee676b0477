#include "argument_text.h"

#include "option_parser.h"

namespace dovudir {

Text argumentText(std::string_view option, const std::string& text) {
    Text out;
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Step step = decodeUtf8(std::string_view(text).substr(i));
        if (step.codePoint < 0) throw UsageError{std::string(option) + ": not valid UTF-8"};
        const int byte = cp865ByteOf(static_cast<char32_t>(step.codePoint));
        if (byte < 0)
            throw UsageError{std::string(option) + " " + text + ": \"" + text.substr(i, step.consumed) +
                             "\" is no code page 865 character"};
        out.push_back(static_cast<char>(byte));
        i += step.consumed;
    }
    return out;
}

}  // namespace dovudir
