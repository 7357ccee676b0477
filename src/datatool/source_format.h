#pragma once
// The readable source of a data file, in UTF-8, and its translation to and
// from the coded file:
//   [value NAME]   a block header record for NAME
//   # ...          a note of the source; writes nothing
//   \TEXT          a text record holding TEXT (for text beginning # [ or \)
//   anything else  one text record, the 24-column line the loader sees
// Characters 0-31 are written as their screen glyphs ("↓" is 25), character
// 0 as "␀".

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "datatool/file_bytes.h"

namespace dovudir {

struct SourceError {
    int line = 0;  // counted from 1
    std::string message;
};

// The source line of a text record's line: escaped where it would read as a
// note, a header or an escape, low characters as their glyphs.
std::string sourceLine(std::string_view line);
// The source line of a block header: "[value NAME]".
std::string sourceHeader(std::string_view valueName);

// The data file bytes of a source, or the first line that cannot be coded.
// The same source always gives the same bytes.
std::variant<Bytes, SourceError> compileSource(std::string_view utf8);

struct DumpError {
    std::uint32_t offset = 0;
    std::string message;
};

// The source of a data file: compiling it gives a file whose records decode
// to the same lines and names. A damaged record is an error.
std::variant<std::string, DumpError> dumpSource(std::span<const unsigned char> dataFile);
// The same line by line into emit, for a file too large to hold twice.
class RecordSource;
std::optional<DumpError> dumpSource(const RecordSource& dataFile, const std::function<void(const std::string&)>& emit);

// Compiles the source and writes the data file through a temporary file, so
// a refused source leaves path as it was. Returns what went wrong, if
// anything ("line 3: ..." for a refused source).
std::optional<std::string> buildDataFile(std::string_view utf8, const std::filesystem::path& path);

}  // namespace dovudir
