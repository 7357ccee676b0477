#include "datafile/value_pass.h"

#include <algorithm>

#include "datafile/printing_loader.h"
#include "datafile/record_reader.h"

namespace dovudir {

bool startValuePass(const LoaderParts& parts, std::string_view value, int skipTarget) {
    LoaderState& loader = parts.loader;
    // What was read of the file, and the frame reader's skips through it,
    // hold only while the file is the one they were read from; where things
    // stood in it, only while it is the same file.
    switch (parts.cache.checkBeforePass(parts.file)) {
    case FileSeen::unchanged: break;
    case FileSeen::unsettled: loader.frameSkips.forget(); break;
    case FileSeen::changed: forgetFilePlaces(loader); break;
    }
    if (value != loader.lastLocatedValue) {
        std::optional<std::uint32_t> start = locateValueBlock(parts.file, parts.cache, parts.ioErrorFlag, value, parts.stopSignal);
        // The lines kept of the last value's block give way to this one's;
        // the frame section in front of every block stays.
        if (loader.blockFound) {
            const std::uint32_t from = std::min(loader.blockStart, start.value_or(loader.blockStart));
            parts.cache.forgetCharsFrom(from);
            loader.frameSkips.forgetFrom(from);
        }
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
    loader.ovalsMayBeUntidy = true;
    loader.skipTarget = skipTarget;
    // Without a block there is nothing to read, and offset 0 is the frame
    // section: the pass stands at its end from the start.
    if (!loader.blockFound) loader.currentLine = Text(kEndOfBlockState);
    return loader.blockFound;
}

void forgetFilePlaces(LoaderState& loader) {
    loader.lastLocatedValue.clear();
    loader.blockFound = false;
    loader.blockStart = 0;
    loader.frameSetLoaded.clear();
    loader.frameReadPos = 0;
    loader.frameResumePending = false;
    loader.frameResumeLine.clear();
    loader.frameSkips.forget();
}

}  // namespace dovudir
