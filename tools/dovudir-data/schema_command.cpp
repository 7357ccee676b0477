#include "schema_command.h"

#include <sys/stat.h>

#include <iostream>
#include <optional>
#include <vector>

#include "datatool/damage_report.h"
#include "datatool/file_bytes.h"
#include "datatool/quiet_console.h"
#include "schema/printing_entry.h"
#include "schema/schema_screen.h"
#include "schema/schema_viewer.h"
#include "search/value_catalogue.h"
#include "shell/program.h"
#include "state/program_state.h"
#include "files/replace_file.h"
#include "svg_picture.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr int kUsageError = 2;

struct SchemaRequest {
    std::string file;
    std::string value;
    std::string printing;
    bool sheetB = false;
    bool bothSheets = false;
    bool frames = false;
    std::optional<std::string> svgPath;
};

int refuse(const std::string& message) {
    std::cerr << "dovudir-data: schema: " << message << "\n";
    return kUsageError;
}

std::nullopt_t refused(const std::string& message) {
    refuse(message);
    return std::nullopt;
}

// The request, or nullopt after saying what is wrong with the arguments.
std::optional<SchemaRequest> parse(const std::vector<std::string>& args) {
    SchemaRequest request;
    bool haveValue = false, havePrinting = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto operand = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (arg == "--value" || arg == "--printing" || arg == "--sheet" || arg == "--sheets" || arg == "--svg") {
            const std::string* text = operand();
            if (!text) return refused(arg + " needs a text");
            if (arg == "--value") request.value = *text, haveValue = true;
            if (arg == "--printing") request.printing = *text, havePrinting = true;
            if (arg == "--sheet") {
                if (*text != "A" && *text != "B") return refused("--sheet is A or B");
                request.sheetB = *text == "B";
            }
            if (arg == "--sheets") {
                if (*text != "both") return refused("--sheets takes both");
                request.bothSheets = true;
            }
            if (arg == "--svg") request.svgPath = *text;
        } else if (arg == "--frames") {
            request.frames = true;
        } else if (request.file.empty() && !arg.starts_with('-')) {
            request.file = arg;
        } else {
            return refused("unexpected argument '" + arg + "'");
        }
    }
    if (request.file.empty()) return refused("a data FILE is needed");
    if (!haveValue || !havePrinting) return refused("--value and --printing are needed");
    if (request.bothSheets && request.sheetB) return refused("--sheet B and --sheets both exclude each other");
    return request;
}

}  // namespace

int runSchemaCommand(const std::vector<std::string>& args) {
    std::optional<SchemaRequest> request = parse(args);
    if (!request) return kUsageError;

    // The viewer's own drawing on a screen nobody sees; no key is ever read.
    QuietConsole console;
    ProgramState state(console, std::filesystem::path(request->file).parent_path());
    setProgramPalette(state.screen);
    if (!state.dataFile.open(request->file, DataFile::Mode::readOnly)) {
        std::cerr << "dovudir-data: cannot open " << request->file << "\n";
        return 1;
    }

    state.form.value = utf8ToCp865(request->value);
    selectValue(state.form, state.catalogue, state.screen);
    if (state.catalogue.valueKnown == 0) return refuse("unknown value '" + request->value + "'");
    const std::optional<Text> printing =
        typedPrinting(state.form.value, utf8ToCp865(request->printing), state.catalogue.lastPrinting);
    if (!printing)
        return refuse("value " + cp865ToUtf8(state.form.value) + " has no printing '" + request->printing +
                      "' (1 to " + state.catalogue.lastPrinting + ")");
    state.form.printingFrom = *printing;

    // The screens a user reaches with Alt-S, then B, then R: each redraw
    // builds on the tables the one before left, as in the viewer. Both
    // sheets are A, then B; a single sheet is the only one there is.
    std::vector<Screen> screens;
    try {
        openSchemaView(state);
        drawSchemaScreen(state);
        if (request->sheetB && chooseSheetB(state)) drawSchemaScreen(state);
        if (request->frames && showFrames(state)) drawSchemaScreen(state);
        screens.push_back(state.screen);
        if (request->bothSheets && chooseSheetB(state)) {
            drawSchemaScreen(state);
            screens.push_back(state.screen);
        }
    } catch (const DamagedRecord& damaged) {
        return reportDamagedRecord(std::cerr, request->file, damaged);
    }
    if (request->svgPath) {
        const std::string svg = svgPicture(screens);
        const auto* bytes = reinterpret_cast<const unsigned char*>(svg.data());
        // A picture goes into a regular file only; a link would be followed
        // to whatever it names.
        struct stat there {};
        if (::lstat(request->svgPath->c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
            std::cerr << "dovudir-data: cannot write " << *request->svgPath << ": not a regular file\n";
            return 1;
        }
        if (auto error = replaceFile(*request->svgPath, std::span<const unsigned char>(bytes, svg.size()))) {
            std::cerr << "dovudir-data: " << *error << "\n";
            return 1;
        }
        return 0;
    }
    for (const Screen& screen : screens)
        for (int row = 1; row <= Screen::kRows; ++row)
            std::cout << cp865ToUtf8(trimRight(screen.rowText(row))) << "\n";
    return std::cout.flush() ? 0 : 1;
}

}  // namespace dovudir
