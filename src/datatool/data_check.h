#pragma once
// Checks of a whole data file for whoever maintains one: every record is
// decoded and the frame section and value blocks are laid out as the program
// reads them. Findings are open-ended, so checks of the content can add to
// the same report.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "datafile/damaged_record.h"
#include "datafile/record_codec.h"
#include "text/cp865.h"

namespace dovudir {

struct CheckFinding {
    enum class Severity { warning, error };
    Severity severity = Severity::error;
    std::uint32_t offset = 0;  // the record the finding is about
    std::string message;       // UTF-8
};

// The frame section (empty name, at offset 0) or one value block.
struct SectionSummary {
    Text name;                 // the value name of a block
    std::uint32_t offset = 0;  // of the block header record
    std::size_t records = 0;   // text records up to and including the end mark
    std::size_t headings = 0;  // frame settings ("E") or printing headers ("T", "O")
    bool ended = false;        // closed by its end mark "^F"
};

struct CheckReport {
    std::uint32_t recordCount = 0;
    SectionSummary frameSection;
    std::vector<SectionSummary> blocks;
    std::optional<DamagedRecord> damage;  // the first damaged record; reading stops there
    std::vector<CheckFinding> findings;

    void add(CheckFinding::Severity severity, std::uint32_t offset, std::string message);
    // No damage and no finding of severity error.
    bool passed() const;
};

class RecordSource;

// Told of every record the layout check reads, in the file's order, and of
// the end of the records, so that another check can go along in the same
// sweep.
class RecordWatcher {
public:
    virtual ~RecordWatcher() = default;
    virtual void record(std::uint32_t offset, const Record& record) = 0;
    virtual void end() = 0;
};

CheckReport checkDataFile(const RecordSource& dataFile, RecordWatcher* watcher = nullptr);
CheckReport checkDataFile(std::span<const unsigned char> dataFile);

// The report as the data tool prints it (UTF-8, one item a line).
std::string formatCheckReport(const CheckReport& report);

}  // namespace dovudir
