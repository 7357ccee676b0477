#include "datafile/value_pass.h"

#include <algorithm>

#include "datafile/printing_loader.h"
#include "datafile/record_reader.h"

namespace dovudir {

bool startValuePass(const LoaderParts& parts, std::string_view value, int skipTarget) {
    LoaderState& loader = parts.loader;
    parts.file.startPass();
    if (value != loader.lastLocatedValue) {
        std::optional<std::uint32_t> start = locateValueBlock(parts.file, parts.ioErrorFlag, value);
        // The lines kept of the last value's block give way to this one's;
        // the frame section in front of every block stays.
        if (loader.blockFound) parts.file.forgetCharsFrom(std::min(loader.blockStart, start.value_or(loader.blockStart)));
        loader.blockFound = start.has_value();
        loader.blockStart = start.value_or(0);
        loader.lastLocatedValue = Text(value);
    }
    loader.readPos = loader.blockStart;
    loader.nextLabel.clear();
    loader.frameResumePending = false;
    loader.currentLine.clear();
    loader.ovalsToTidy = true;
    loader.ovalsMayHoldSlash = true;
    loader.skipTarget = skipTarget;
    // Without a block there is nothing to read, and offset 0 is the frame
    // section: the pass stands at its end from the start.
    if (!loader.blockFound) loader.currentLine = Text(kEndOfBlockState);
    return loader.blockFound;
}

}  // namespace dovudir
