#include "schema_command.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "argument_text.h"
#include "console/screen.h"
#include "datatool/damage_report.h"
#include "datatool/file_bytes.h"
#include "files/replace_file.h"
#include "files/utf8_path.h"
#include "loader_records.h"
#include "paper_picture.h"
#include "schema/printing_entry.h"
#include "schema/schema_choices.h"
#include "schema/schema_screen.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "state/result_state.h"
#include "svg_picture.h"
#include "text/text_helpers.h"
#include "file_checksum.h"
#include "tool_files.h"
#include "text/visible_text.h"

namespace dovudir {

namespace {

// What the viewer reads and writes for one printing.
struct SchemaRecords : LoaderRecords {
    SearchForm form;
    CatalogueState catalogue;
    SchemaView view;

    SchemaParts parts() {
        return {view, loaderParts(), form.value, form.printingFrom, form.printingTo};
    }
};

constexpr std::array<OptionSpec, 7> kSchemaOptions = {{
    {"--value", "V", "the value, as on the form (4ø, 4o, 2s)"},
    {"--printing", "P", "the printing, as typed after T"},
    {"--sheet", "A|B", "the sheet of a two-sheet printing (A)"},
    {"--sheets", "both", "sheet A, then sheet B"},
    {"--frames", "", "the frame schema (R) instead of the oval schema"},
    {"--svg", "FILE", "write the screens as an SVG picture"},
    {"--paper", "", "with --svg: an A4 page to print, with a caption"},
}};

const CommandSpec kSchema = {"schema", "FILE", 1,
                             "Prints a printing's schema as the viewer shows it, or writes it as a picture.",
                             kSchemaOptions};

// "RMO-304.DAT: 1783920 bytes, CRC-32 5e0c7a91; tegnet 2027-01-03": the data
// file by its content, which a copy keeps and a change does not, and the day
// the picture was drawn.
std::string fileAndDate(const std::string& path) {
    std::string text = utf8Of(pathFromUtf8(path).filename());
    if (const std::optional<FileChecksum> sum = checksumOf(path)) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(sum->crc32));
        text += ": " + std::to_string(sum->size) + " bytes, CRC-32 " + crc;
    }
    const std::time_t now = std::time(nullptr);
    char day[16];
    if (const std::tm* local = std::localtime(&now); local && std::strftime(day, sizeof day, "%Y-%m-%d", local))
        text += std::string("; tegnet ") + day;
    return text;
}

PaperCaption paperCaption(const SchemaRecords& state, const std::string& file, bool sheetB, bool bothSheets,
                          bool frames) {
    std::string sheet = state.view.sheet == Sheet::single ? "" : bothSheets ? ", A-ark og B-ark" : sheetB ? ", B-ark" : ", A-ark";
    return {cp865ToUtf8(state.form.value) + " tryk " + cp865ToUtf8(state.form.printingFrom) + sheet + ", " +
                (frames ? "Rammeskema RM/RF" : "Ovalskema OM/OF"),
            fileAndDate(file)};
}

}  // namespace

const CommandSpec& schemaCommandSpec() { return kSchema; }

int runSchemaCommand(const ParsedOptions& options) {
    const std::string& file = options.operands[0];
    if (!options.has("--value") || !options.has("--printing")) throw UsageError{"--value and --printing are needed"};
    const std::string sheet = options.get("--sheet").value_or("A");
    if (sheet != "A" && sheet != "B") throw UsageError{"--sheet " + sheet + ": A or B"};
    const bool sheetB = sheet == "B";
    const bool bothSheets = options.has("--sheets");
    if (bothSheets && *options.get("--sheets") != "both") throw UsageError{"--sheets takes both"};
    if (bothSheets && options.has("--sheet")) throw UsageError{"--sheet and --sheets both exclude each other"};
    const bool frames = options.has("--frames");
    const std::optional<std::string> svgPath = options.get("--svg");
    if (options.has("--paper") && !svgPath) throw UsageError{"--paper needs --svg FILE"};
    if (svgPath && namesSameFile(*svgPath, file)) throw UsageError{"--svg " + *svgPath + " is the data file itself; nothing written"};
    const Text value = argumentText("--value", *options.get("--value"));
    const Text typed = argumentText("--printing", *options.get("--printing"));

    // The viewer's own drawing, on a screen of our own.
    Screen screen;
    SchemaRecords state;
    setProgramPalette(screen);
    const auto opened = openDataFileToRead(state.dataFile, file);
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::cerr << "dovudir-data: " << visibleText(*error) << "\n";
        return 1;
    }

    state.form.value = value;
    showValueColours(screen, selectValue(state.form, state.catalogue));
    if (!state.catalogue.valueKnown) throw UsageError{"unknown value '" + cp865ToUtf8(value) + "'"};
    const std::optional<Text> printing = typedPrinting(state.form.value, typed, state.catalogue.lastPrinting);
    if (!printing)
        throw UsageError{"value " + cp865ToUtf8(state.form.value) + " has no printing '" + cp865ToUtf8(typed) +
                         "' (1 to " + state.catalogue.lastPrinting + ")"};
    state.form.printingFrom = *printing;

    // The screens a user reaches with Alt-S, then B, then R: each redraw
    // builds on the tables the one before left, as in the viewer. Both
    // sheets are A, then B; a single sheet is the only one there is.
    std::vector<Screen> screens;
    const SchemaParts parts = state.parts();
    const ScreenDisplay display{screen, {}};
    try {
        openSchemaView(parts);
        drawSchemaScreen(parts, display);
        if (sheetB && chooseSheetB(state.view)) drawSchemaScreen(parts, display);
        if (frames && showFrames(state.view)) drawSchemaScreen(parts, display);
        screens.push_back(screen);
        if (bothSheets && chooseSheetB(state.view)) {
            drawSchemaScreen(parts, display);
            screens.push_back(screen);
        }
    } catch (const DamagedRecord& damaged) {
        return reportDamagedRecord(std::cerr, file, damaged);
    }
    if (svgPath) {
        const std::string svg = options.has("--paper")
                                    ? paperPicture(screens, paperCaption(state, file, sheetB, bothSheets, frames))
                                    : svgPicture(screens);
        const auto* bytes = reinterpret_cast<const unsigned char*>(svg.data());
        // A picture goes into a regular file only; a link would be followed
        // to whatever it names.
        const std::filesystem::path svgFile = pathFromUtf8(*svgPath);
        std::error_code unknown;
        const std::filesystem::file_status there = std::filesystem::symlink_status(svgFile, unknown);
        if (std::filesystem::exists(there) && !std::filesystem::is_regular_file(there)) {
            std::cerr << "dovudir-data: cannot write " << visibleText(*svgPath) << ": not a regular file\n";
            return 1;
        }
        if (auto error = replaceFile(svgFile, std::span<const unsigned char>(bytes, svg.size()))) {
            std::cerr << "dovudir-data: " << visibleText(*error) << "\n";
            return 1;
        }
        return 0;
    }
    for (const Screen& shown : screens)
        for (int row = 1; row <= Screen::kRows; ++row)
            std::cout << cp865ToUtf8(trimRight(shown.rowText(row))) << "\n";
    return 0;
}

}  // namespace dovudir
