#pragma once
// A check of a data file's content as the program reads it: every value
// block is walked through the printing loader, printing by printing, to find
// what the loader would have to give up on.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "text/cp865.h"

namespace dovudir {

struct CheckReport;
class DataFile;

struct ContentFinding {
    enum class Kind {
        missingSetting,      // a frame-setting line names a setting the frame section does not hold
        blockWithoutEndMark, // a block runs into the next block or the end of the file
        settingHeaderFirst,  // record 0 is a setting header, which the reader cannot find again once passed
        notWalked,           // a block the loader cannot be run over (damaged or unended records)
    };
    Kind kind = Kind::missingSetting;
    std::uint32_t offset = 0;  // the block header record; 0 for the frame section
    Text value;                // the block's value name
    Text printing;             // the printing whose lines name the setting
    Text setting;              // the name the reader looked for (suffix removed)
    std::string reason;        // for notWalked, UTF-8

    // One line in UTF-8.
    std::string message() const;
};

// Walks every block of the open data file with a loader of its own. Each missing
// setting is listed once per block, with the first printing naming it.
std::vector<ContentFinding> checkContent(const DataFile& file);

// Warns of each value of the catalogue the file holds no block for.
void addCatalogueFindings(CheckReport& report);

// Adds the content findings of the data file at path to the report of its
// layout: missing settings and a leading setting header as errors, blocks
// the loader could not be run over as warnings (the layout check already
// names blocks without an end mark), and the catalogue's values without a
// block as warnings. Nothing is walked when the layout check met damage.
void addContentFindings(CheckReport& report, const std::filesystem::path& path);

class RecordSource;

// The layout check and the content check of the file in one sweep: each
// block is walked as the sweep closes it, and nothing held grows with the
// number of records. The same findings as checkDataFile and
// addContentFindings give together.
CheckReport checkLayoutAndContent(const RecordSource& records);

}  // namespace dovudir
