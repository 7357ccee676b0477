// dovudir-data: builds, dumps and checks the position data file, and runs
// the program's search and schema viewer without the screen.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatool/content_check.h"
#include "datatool/damage_report.h"
#include "datatool/data_check.h"
#include "datatool/file_bytes.h"
#include "datatool/record_source.h"
#include "datatool/source_format.h"
#include "option_parser.h"
#include "schema_command.h"
#include "search_command.h"
#include "files/replace_file.h"
#include "files/utf8_path.h"
#include "text/version.h"
#include "text/visible_text.h"
#include "tool_files.h"

namespace {

using namespace dovudir;

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int build(const ParsedOptions& options) {
    const std::string& sourcePath = options.operands[0];
    const std::string outPath = options.get("-o").value_or("RMO-304.DAT");
    if (namesSameFile(outPath, sourcePath)) throw UsageError{"-o " + outPath + " is the source itself; nothing written"};
    auto source = readFileBytes(pathFromUtf8(sourcePath), kMostSourceBytes);
    if (auto* error = std::get_if<std::string>(&source)) {
        std::cerr << "dovudir-data: " << visibleText(*error) << "\n";
        return kFailed;
    }
    const Bytes& bytes = std::get<Bytes>(source);
    auto compiled = compileSource(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (auto* error = std::get_if<SourceError>(&compiled)) {
        std::cerr << visibleText(sourcePath) << ":" << error->line << ": " << visibleText(error->message) << "\n"
                  << "dovudir-data: nothing written\n";
        return kFailed;
    }
    // A file of no records is no data file: check would call it damaged.
    if (std::get<Bytes>(compiled).empty()) {
        std::cerr << "dovudir-data: " << sourcePath << " gives no record; nothing written\n";
        return kFailed;
    }
    if (auto error = replaceFile(pathFromUtf8(outPath), std::get<Bytes>(compiled))) {
        std::cerr << "dovudir-data: " << visibleText(*error) << "\n";
        return kFailed;
    }
    return 0;
}

// The records of the data file at path, or nullopt once it has said why not.
std::optional<RecordSource> openRecords(DataFile& file, const std::string& path) {
    const auto opened = openDataFileToRead(file, path);
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::cerr << "dovudir-data: " << visibleText(*error) << "\n";
        return std::nullopt;
    }
    return RecordSource(file, std::get<std::uint32_t>(opened));
}

int dump(const ParsedOptions& options) {
    const std::string& path = options.operands[0];
    DataFile file;
    const std::optional<RecordSource> records = openRecords(file, path);
    if (!records) return kFailed;
    // Line by line, so that a large file is never held whole.
    const auto error = dumpSource(*records,
                                  [](const std::string& line) { std::cout << line; });
    if (error) {
        std::cout.flush();
        std::cerr << visibleText(path) << ": offset " << error->offset << ": " << visibleText(error->message) << "\n";
        return kFailed;
    }
    return 0;
}

int check(const ParsedOptions& options) {
    const std::string& path = options.operands[0];
    DataFile file;
    const std::optional<RecordSource> records = openRecords(file, path);
    if (!records) return kFailed;
    CheckReport report;
    try {
        // One sweep: each block is walked through the loader as it closes.
        report = checkLayoutAndContent(*records);
    } catch (const DamagedRecord& damaged) {
        // The walk reads only blocks found sound, so only a file changed
        // meanwhile can get here.
        return reportDamagedRecord(std::cerr, path, damaged);
    }
    std::cout << formatCheckReport(report);
    return report.passed() ? 0 : kFailed;
}

constexpr std::array<OptionSpec, 1> kBuildOptions = {{{"-o", "FILE", "the data file to write (RMO-304.DAT)"}}};

struct Command {
    CommandSpec spec;
    int (*run)(const ParsedOptions&);
};

const std::array<Command, 5>& commands() {
    static const std::array<Command, 5> table = {{
        {{"build", "SOURCE", 1, "Codes a source text into a data file.", kBuildOptions}, build},
        {{"dump", "FILE", 1, "Prints the source text of a data file.", {}}, dump},
        {{"check", "FILE", 1, "Decodes every record and lists the blocks and what the program would meet.", {}},
         check},
        {searchCommandSpec(), runSearchCommand},
        {schemaCommandSpec(), runSchemaCommand},
    }};
    return table;
}

std::string toolUsage() {
    std::string usage = "usage: dovudir-data COMMAND ARGUMENTS [options]\n\ncommands:\n";
    for (const Command& command : commands()) {
        std::string left = "  " + std::string(command.spec.name) + " " + std::string(command.spec.operands);
        // The summary's first sentence; the rest is for the command's own help.
        const std::string_view summary = command.spec.summary;
        const std::size_t end = std::min(summary.find(". "), summary.find('\n'));
        usage += left + std::string(18 - left.size(), ' ') +
                 std::string(summary.substr(0, end == summary.npos ? end : end + (summary[end] == '.'))) + "\n";
    }
    return usage +
           "\n  dovudir-data COMMAND --help   the command's options\n"
           "  dovudir-data -h, --help       this text\n"
           "  dovudir-data --version        the version and licence\n";
}

// What reached the standard output, or why not (closed, a full disk).
bool outputWritten() {
    std::cout.flush();
    const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) std::cerr << "dovudir-data: cannot write the standard output: " << std::strerror(errno) << "\n";
    return written;
}

int runTool(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError{"no command given (dovudir-data --help lists them)"};
    if (args[0] == "-h" || args[0] == "--help") {
        std::cout << toolUsage();
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "dovudir-data " << kVersionNumber << "\n" << kLicenceLines;
        return 0;
    }
    for (const Command& command : commands()) {
        if (command.spec.name != args[0]) continue;
        const ParsedOptions options = parseOptions(command.spec, {args.begin() + 1, args.end()});
        if (options.help) {
            std::cout << commandUsage(command.spec);
            return 0;
        }
        return command.run(options);
    }
    throw UsageError{"unknown command '" + args[0] + "' (dovudir-data --help lists them)"};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A message names the command it is about, when there is one.
    std::string prefix = "dovudir-data";
    for (const Command& command : commands())
        if (!args.empty() && command.spec.name == args[0]) prefix += " " + args[0];
    int status = 0;
    try {
        status = runTool(args);
    } catch (const UsageError& error) {
        std::cerr << prefix << ": " << visibleText(error.message) << "\n";
        return kUsageError;
    } catch (const std::exception& error) {
        // Whatever else stops a command (no memory left, say) ends it with one line.
        std::cout.flush();
        std::cerr << prefix << ": " << visibleText(error.what()) << "\n";
        return kFailed;
    }
    if (!outputWritten()) return kFailed;
    return status;
}
