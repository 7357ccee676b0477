// dovudir-data: builds, dumps and checks the position data file.

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "datatool/content_check.h"
#include "datatool/damage_report.h"
#include "datatool/data_check.h"
#include "datatool/file_bytes.h"
#include "datatool/source_format.h"
#include "schema_command.h"
#include "search_command.h"
#include "files/replace_file.h"

namespace {

using namespace dovudir;

constexpr std::string_view kUsage =
    "usage: dovudir-data build SOURCE [-o FILE]   code a source text into a data file (default RMO-304.DAT)\n"
    "       dovudir-data dump FILE                print the source text of a data file\n"
    "       dovudir-data check FILE               decode every record and list the blocks\n"
    "       dovudir-data schema FILE --value V --printing P [--sheet A|B|--sheets both] [--frames] [--svg FILE]\n"
    "                                             print a printing's schema as the viewer shows it, or write it as a picture\n"
    "       dovudir-data search FILE --value V [--from A] [--to B] [--stamps 1|2|3] [--pos P]\n"
    "                  [--orientation L] [--rm L] [--om L] [--of L] [--exclude-unknown] [--format text|tsv]\n"
    "                                             print every hit of a search and their count\n"
    "       dovudir-data --help\n";

constexpr int kUsageError = 2;

int usageError(std::string_view message) {
    std::cerr << "dovudir-data: " << message << "\n" << kUsage;
    return kUsageError;
}

// The bytes of a file, or nullopt after saying why they cannot be read.
std::optional<Bytes> load(const std::string& path) {
    auto bytes = readFileBytes(path);
    if (auto* error = std::get_if<std::string>(&bytes)) {
        std::cerr << "dovudir-data: " << *error << "\n";
        return std::nullopt;
    }
    return std::get<Bytes>(std::move(bytes));
}

int build(const std::string& sourcePath, const std::string& outPath) {
    std::optional<Bytes> source = load(sourcePath);
    if (!source) return 1;
    std::string_view text(reinterpret_cast<const char*>(source->data()), source->size());
    auto compiled = compileSource(text);
    if (auto* error = std::get_if<SourceError>(&compiled)) {
        std::cerr << sourcePath << ":" << error->line << ": " << error->message << "\n"
                  << "dovudir-data: nothing written\n";
        return 1;
    }
    if (auto error = replaceFile(outPath, std::get<Bytes>(compiled))) {
        std::cerr << "dovudir-data: " << *error << "\n";
        return 1;
    }
    return 0;
}

int dump(const std::string& path) {
    std::optional<Bytes> bytes = load(path);
    if (!bytes) return 1;
    auto source = dumpSource(*bytes);
    if (auto* error = std::get_if<DumpError>(&source)) {
        std::cerr << path << ": offset " << error->offset << ": " << error->message << "\n";
        return 1;
    }
    std::cout << std::get<std::string>(source);
    return std::cout.flush() ? 0 : 1;
}

int check(const std::string& path) {
    std::optional<Bytes> bytes = load(path);
    if (!bytes) return 1;
    CheckReport report = checkDataFile(*bytes);
    try {
        addContentFindings(report, path);
    } catch (const DamagedRecord& damaged) {
        // The layout check reads every record first, so only a file changed
        // in between can get here.
        return reportDamagedRecord(std::cerr, path, damaged);
    }
    std::cout << formatCheckReport(report);
    return report.passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usageError("no command given");
    if (std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; })) {
        std::cout << kUsage;
        return 0;
    }
    const std::string& command = args[0];
    if (command == "build") {
        std::string source, out = "RMO-304.DAT";
        bool haveOut = false;
        for (std::size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "-o") {
                if (haveOut || ++i == args.size()) return usageError("-o needs one FILE");
                out = args[i];
                haveOut = true;
            } else if (source.empty() && !args[i].starts_with('-')) {
                source = args[i];
            } else {
                return usageError("unexpected argument '" + args[i] + "'");
            }
        }
        if (source.empty()) return usageError("build needs a SOURCE");
        return build(source, out);
    }
    if (command == "dump" || command == "check") {
        if (args.size() != 2) return usageError(command + " needs exactly one FILE");
        return command == "dump" ? dump(args[1]) : check(args[1]);
    }
    if (command == "schema") return runSchemaCommand({args.begin() + 1, args.end()});
    if (command == "search") return runSearchCommand({args.begin() + 1, args.end()});
    return usageError("unknown command '" + command + "'");
}
