#pragma once
// The options of every dovudir-data command, read from one table per
// command: "--opt value" and "--opt=value", each option at most once,
// "-h"/"--help" everywhere, and messages that name what is wrong.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dovudir {

struct OptionSpec {
    std::string_view name;       // "--value", or a short "-o"
    std::string_view valueName;  // "V"; empty for a flag
    std::string_view help;
};

struct CommandSpec {
    std::string_view name;      // "search"
    std::string_view operands;  // "FILE"
    std::size_t operandCount;   // exactly this many
    std::string_view summary;
    std::span<const OptionSpec> options;
};

// A command line that cannot be taken; main prints it in one line, status 2.
struct UsageError {
    std::string message;
};

struct ParsedOptions {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> values;  // flags map to ""
    bool help = false;

    bool has(std::string_view name) const { return values.find(name) != values.end(); }
    std::optional<std::string> get(std::string_view name) const;
};

// Throws UsageError for an unknown option, a missing value, a flag given a
// value, an option given twice or the wrong number of operands (help asked
// for skips the count).
ParsedOptions parseOptions(const CommandSpec& command, const std::vector<std::string>& args);

// The command's own usage, its lines at most 80 columns wide.
std::string commandUsage(const CommandSpec& command);

}  // namespace dovudir
