#include "option_parser.h"

#include <algorithm>

namespace dovudir {

namespace {

const OptionSpec* findOption(const CommandSpec& command, std::string_view name) {
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [&](const OptionSpec& option) { return option.name == name; });
    return found == command.options.end() ? nullptr : &*found;
}

std::string plural(std::size_t n, std::string_view word) {
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

}  // namespace

std::optional<std::string> ParsedOptions::get(std::string_view name) const {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

ParsedOptions parseOptions(const CommandSpec& command, const std::vector<std::string>& args) {
    ParsedOptions parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-" alone is a name like any other; "--" ends the options.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            parsed.help = true;
            continue;
        }
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionSpec* option = findOption(command, name);
        if (!option) throw UsageError{"unknown option " + name};
        if (parsed.has(name)) throw UsageError{name + " given twice"};
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string::npos) throw UsageError{name + " takes no value"};
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else {
            if (i + 1 == args.size()) throw UsageError{name + " needs a value " + std::string(option->valueName)};
            value = args[++i];
        }
        parsed.values.emplace(name, std::move(value));
    }
    if (!parsed.help && parsed.operands.size() != command.operandCount) {
        const std::string wanted = plural(command.operandCount, "argument");
        if (parsed.operands.size() < command.operandCount)
            throw UsageError{std::string(command.name) + " needs " + std::string(command.operands)};
        throw UsageError{std::string(command.name) + " takes " + wanted + ", not '" +
                         parsed.operands[command.operandCount] + "'"};
    }
    return parsed;
}

std::string commandUsage(const CommandSpec& command) {
    std::string usage = "usage: dovudir-data " + std::string(command.name) + " " + std::string(command.operands) +
                        " [options]\n" + std::string(command.summary) + "\n\noptions:\n";
    constexpr std::size_t kHelpColumn = 24;
    for (const OptionSpec& option : command.options) {
        std::string left = "  " + std::string(option.name);
        if (!option.valueName.empty()) left += " " + std::string(option.valueName);
        left += left.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - left.size(), ' ')
                                               : "\n" + std::string(kHelpColumn, ' ');
        usage += left + std::string(option.help) + "\n";
    }
    return usage + "  -h, --help            this text\n";
}

}  // namespace dovudir
