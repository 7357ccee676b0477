#include "datafile/value_pass.h"

#include "datafile/printing_loader.h"
#include "datafile/record_reader.h"
#include "state/program_state.h"

namespace dovudir {

bool startValuePass(ProgramState& state, std::string_view value, int skipTarget) {
    LoaderState& loader = state.loader;
    state.dataFile.startPass();
    if (value != loader.lastLocatedValue) {
        std::optional<std::uint32_t> start = locateValueBlock(state, value);
        loader.blockFound = start.has_value();
        loader.blockStart = start.value_or(0);
        loader.lastLocatedValue = Text(value);
    }
    state.form.value = Text(value);
    loader.readPos = loader.blockStart;
    loader.nextLabel.clear();
    loader.frameResumePending = 0;
    loader.currentLine.clear();
    loader.skipTarget = skipTarget;
    // Without a block there is nothing to read, and offset 0 is the frame
    // section: the pass stands at its end from the start.
    if (!loader.blockFound) loader.currentLine = Text(kEndOfBlockState);
    return loader.blockFound;
}

}  // namespace dovudir
