#include <stdexcept>

#include "datafile/record_codec.h"
#include "datatool/source_format.h"
#include "demo_data.h"
#include "text/text_helpers.h"

namespace dovudir::demo {

std::uint64_t seedOf(std::string_view text) {
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

Text rightAligned(int number, std::size_t width) {
    Text text = decimal(number);
    return Text(width > text.size() ? width - text.size() : 0, ' ') + text;
}

Text positionCode(int sheets, int position) {
    if (sheets == 1) return rightAligned(position, 3) + "  ";
    return Text(1, position > 100 ? 'B' : 'A') + rightAligned((position - 1) % 100 + 1, 3) + " ";
}

void SourceText::add(std::string_view line) {
    if (!encodeLine(line, 0)) throw std::logic_error("not a data-file line: " + cp865ToUtf8(line));
    lines_.push_back(sourceLine(trimRight(line)));
    ++records_;
}

void SourceText::valueHeader(std::string_view value) {
    lines_.push_back(sourceHeader(value));
    ++records_;
}

void SourceText::note(std::string_view text) { lines_.push_back("# " + cp865ToUtf8(text)); }

void SourceText::write(std::ostream& out) const {
    for (const std::string& line : lines_) out << line << '\n';
}

void writeDemoSource(std::ostream& out) {
    SourceText source;
    // The first record is a comment: the program never reads it as data.
    source.add("^Made-up  demo    data,");
    source.add("^not of   real    sheets");
    source.note("Demonstration data for dovudir, written by dovudir-demo-data.");
    source.note("Every setting, printing and position in it is invented.");
    const std::vector<FrameSetting> settings = frameSettings();
    writeFrameSection(source, settings);
    for (const DemoValue& value : demoValues()) writeValueBlock(source, value, settings);
    source.write(out);
}

}  // namespace dovudir::demo
