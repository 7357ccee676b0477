#include "datatool/source_format.h"

#include <algorithm>

#include "datafile/record_codec.h"
#include "datatool/record_source.h"
#include "files/replace_file.h"
#include "text/cp865.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr char32_t kNulSymbol = 0x2400;  // "␀": character 0 has no glyph of its own
constexpr std::string_view kValuePrefix = "[value ";

std::string sourceCharOf(unsigned char byte) {
    return byte == 0 ? std::string("\u2400") : cp865ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
}

std::string sourceTextOf(std::string_view cp865) {
    std::string out;
    for (char c : cp865) out += sourceCharOf(static_cast<unsigned char>(c));
    return out;
}

// The code page 865 bytes of a piece of source into out; what stops it, if
// anything.
std::optional<std::string> cp865Of(std::string_view utf8, Text& out) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t start = i;
        const Utf8Step step = decodeUtf8(utf8.substr(i));
        i += step.consumed;
        const long cp = step.codePoint;
        if (cp < 0) return std::string("the line is not valid UTF-8");
        if (cp == kNulSymbol) {
            out.push_back('\0');
        } else if (cp < 32 || cp == 127) {
            // A tab or other control would silently become a glyph character.
            // The words stay in one long literal: a short one the compiler
            // copies in pieces, which leaves cut words in the program.
            return "code " + std::to_string(cp) + " is a control character; write low characters as their glyphs (\"↓\" for 25)";
        } else if (int byte = cp865ByteOf(static_cast<char32_t>(cp)); byte >= 0) {
            out.push_back(static_cast<char>(byte));
        } else {
            return "\"" + std::string(utf8.substr(start, i - start)) + "\" has no code page 865 code";
        }
    }
    return std::nullopt;
}

std::string_view withoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Appends the record of one source line, or says why it cannot be coded.
std::optional<std::string> compileLine(std::string_view line, Bytes& out) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    if (line.starts_with('[')) {
        std::string_view header = withoutTrailingBlanks(line);
        if (!header.starts_with(kValuePrefix) || !header.ends_with(']') || header.size() <= kValuePrefix.size() + 1)
            return std::string("expected a block header [value NAME] (write \\[ for a text line beginning with [)");
        Text cp;
        if (auto error = cp865Of(header.substr(kValuePrefix.size(), header.size() - kValuePrefix.size() - 1), cp))
            return error;
        if (cp.size() > kRecordChars)
            return "the value name has " + std::to_string(cp.size()) + " characters, at most 18 fit";
        Record r = encodeHeader(cp);
        out.insert(out.end(), r.begin(), r.end());
        return std::nullopt;
    }
    if (line.starts_with('\\')) line.remove_prefix(1);
    Text text;
    if (auto error = cp865Of(line, text)) return error;
    text = trimRight(text);
    if (text.size() > kLineWidth)
        return "the line has " + std::to_string(text.size()) + " characters, at most 24 fit";
    for (std::size_t col = 9; col <= text.size(); ++col) {
        bool forced = (col >= 9 && col <= 10) || (col >= 15 && col <= 18);
        if (forced && text[col - 1] != ' ')
            return "column " + std::to_string(col) + " holds \"" + sourceCharOf(static_cast<unsigned char>(text[col - 1])) +
                   "\"; columns 9-10 and 15-18 have no place in a record and must be blank";
    }
    for (char c : text)
        if (!isCodable(static_cast<unsigned char>(c)))
            return "\"" + sourceCharOf(static_cast<unsigned char>(c)) + "\" cannot be coded in a data file record";
    std::optional<Record> r = encodeLine(text, startKeyFor(offset));
    if (!r) return std::string("the line cannot be coded");
    out.insert(out.end(), r->begin(), r->end());
    return std::nullopt;
}

}  // namespace

std::string sourceLine(std::string_view line) {
    const bool escaped = line.starts_with('#') || line.starts_with('[') || line.starts_with('\\');
    return (escaped ? "\\" : "") + sourceTextOf(line);
}

std::string sourceHeader(std::string_view valueName) { return std::string(kValuePrefix) + sourceTextOf(valueName) + "]"; }

std::variant<Bytes, SourceError> compileSource(std::string_view utf8) {
    Bytes out;
    int number = 0;
    while (!utf8.empty()) {
        std::size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.starts_with('#')) continue;
        if (auto error = compileLine(line, out)) return SourceError{number, *error};
    }
    return out;
}

std::optional<DumpError> dumpSource(const RecordSource& dataFile, const std::function<void(const std::string&)>& emit) {
    std::uint32_t offset = 0;
    Record r;
    for (; dataFile.read(offset, r); offset += kRecordSize) {
        if (isHeaderRecord(r)) {
            emit(sourceHeader(headerName(r)) + "\n");
            continue;
        }
        DecodedRecord decoded = decodeRecord(r);
        if (!decoded.intact())
            return DumpError{offset, "damaged record: computed sum " + std::to_string(decoded.sum) + ", stored check byte " +
                                         std::to_string(decoded.stored)};
        emit(sourceLine(trimRight(layOutLine(decoded.chars))) + "\n");
    }
    if (offset < dataFile.size())
        emit("# " + std::to_string(dataFile.size() - offset) + " bytes at offset " + std::to_string(offset) +
             " are not a whole record; the program reads them as the end of the file\n");
    return std::nullopt;
}

std::variant<std::string, DumpError> dumpSource(std::span<const unsigned char> dataFile) {
    std::string out;
    if (auto error = dumpSource(RecordSource(dataFile), [&](const std::string& line) { out += line; })) return *error;
    return out;
}

std::optional<std::string> buildDataFile(std::string_view utf8, const std::filesystem::path& path) {
    auto compiled = compileSource(utf8);
    if (auto* error = std::get_if<SourceError>(&compiled))
        return "line " + std::to_string(error->line) + ": " + error->message;
    return replaceFile(path, std::get<Bytes>(compiled));
}

}  // namespace dovudir
