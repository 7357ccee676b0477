#pragma once
// Printings that record their ovals as changes to the printings before them
// (their lines reach the table before an "X0" clears it) and at which a
// search can start loading: where no start-printing row takes the search
// further back, to a printing that starts from nothing, what it lists
// depends on the tables the search before it left.

#include <cstdint>
#include <memory>
#include <vector>

#include "datafile/record_codec.h"
#include "datatool/data_check.h"

namespace dovudir {

// Goes along with the layout check record by record and weighs each block
// as the next header or the end of the records closes it, so that it holds
// one block's printings at a time: a warning for each such printing, at its
// header, naming the searches that start loading at it.
class StartPrintingCheck : public RecordWatcher {
public:
    StartPrintingCheck();
    ~StartPrintingCheck() override;

    void record(std::uint32_t offset, const Record& record) override;
    void end() override;
    // Its warnings, in the order of the file.
    void addTo(CheckReport& report) const;

private:
    struct Block;
    void closeBlock();

    std::unique_ptr<Block> block_;
    bool ended_ = true;     // the frame section comes first and has no printings
    bool stopped_ = false;  // at a damaged record
    int infoLines_ = 0;
    std::vector<CheckFinding> findings_;
};

}  // namespace dovudir
