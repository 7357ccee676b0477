#include <string>
#include <string_view>
#include <tuple>

#include "support/scripted_console.h"
#include "fuzz/entries/fuzz_entries.h"
#include "shell/settings.h"
#include "support/settings_helpers.h"
#include "state/program_state.h"
#include "support/settings_shape.h"
#include "support/temp_dir.h"

namespace dovudir::test {

namespace {

auto formFields(const ProgramState& state) {
    const SearchForm& f = state.form;
    auto row = [&](std::size_t k) {
        const StampRow& s = f.stamps[k];
        return std::tie(s.pos, s.frameOrientation, s.frameType, s.ovalType, s.ofCode);
    };
    return std::tuple_cat(std::tie(f.value, f.printingFrom, f.printingTo, f.stampCount), row(0), row(1), row(2));
}

}  // namespace

void fuzzSettingsFile(std::string_view bytes) {
    static const TempDir dir;
    dir.write("RMO-304.CFG", bytes);
    // Keys for an info page, should the file count as missing.
    ScriptedConsole console({"\r", "\r"});
    ProgramState loaded(dir.path());
    test::loadSettings(loaded, console);
    test::saveSettings(loaded);
    if (loaded.ioErrorFlag != 0) failFuzzCheck("not saved", bytes);

    const std::string written = dir.read("RMO-304.CFG");
    if (!isWrittenSettingsLine(written)) failFuzzCheck("written line out of shape", written);

    ProgramState again(dir.path());
    test::loadSettings(again, console);
    if (formFields(again) != formFields(loaded)) failFuzzCheck("written file reads back as another form", written);
}

}  // namespace dovudir::test
