#include "datatool/content_check.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "datafile/loader_lines.h"
#include "datafile/printing_loader.h"
#include "datafile/record_codec.h"
#include "datafile/value_pass.h"
#include "datatool/data_check.h"
#include "datatool/record_source.h"
#include "search/value_catalogue.h"

namespace dovudir {

namespace {

// Runs the loader over one block from its first printing to its end.
void walkBlock(const LoaderParts& parts, const Text& value, std::uint32_t blockStart, std::size_t records,
               std::vector<ContentFinding>& findings) {
    LoaderState& loader = parts.loader;
    // The block is known already; locating it by name would find the first
    // of two blocks that share a name.
    loader.lastLocatedValue = value;
    loader.blockFound = true;
    loader.blockStart = blockStart;
    loader.searching = false;
    loader.frameSetLoaded.clear();  // every setting read afresh for each block
    startValuePass(parts, value, 0);
    LoaderEvents events;
    events.frameSetMissing = [&](std::string_view setting) {
        bool known = std::any_of(findings.begin(), findings.end(), [&](const ContentFinding& f) {
            return f.kind == ContentFinding::Kind::missingSetting && f.offset + kRecordSize == blockStart &&
                   f.setting == setting;
        });
        if (known) return;
        ContentFinding finding;
        finding.kind = ContentFinding::Kind::missingSetting;
        finding.offset = blockStart - static_cast<std::uint32_t>(kRecordSize);
        finding.value = value;
        finding.printing = loader.nextLabel;
        finding.setting = Text(setting);
        findings.push_back(std::move(finding));
    };
    // Every call reads at least one record of the block, so this many calls
    // always reach its end.
    for (std::size_t calls = 0; calls <= records + 1; ++calls) {
        loadNextPrinting(parts, value, &events);
        if (loader.printingNumber == kEndOfBlockNumber) return;
    }
}

}  // namespace

std::string ContentFinding::message() const {
    const std::string block = "block " + cp865ToUtf8(value);
    switch (kind) {
    case Kind::missingSetting:
        return block + ", printing " + (printing.empty() ? std::string("(before the first header)") : cp865ToUtf8(printing)) +
               ": frame setting " + cp865ToUtf8(setting) + " is not in the frame section";
    case Kind::blockWithoutEndMark: return block + " has no end mark ^F";
    case Kind::settingHeaderFirst:
        return "the frame section begins with a setting header; the frame reader cannot find it again once passed";
    case Kind::notWalked: return block + " was not walked through the loader: " + reason;
    }
    return {};
}

namespace {

// The sweep through the file, record after record, and the walk of each block
// as it closes, while its records are the ones read last: what is held is
// the block being read and the findings, never the file's records.
class ContentSweep : public RecordWatcher {
public:
    explicit ContentSweep(const DataFile& file)
        : tables_(std::make_unique<std::pair<OvalTable, FrameTable>>()),
          parts_{file, loaderCache_, loader_, tables_->first, tables_->second, ioErrorFlag_} {
        // The walk reads each block once; only the frame section's lines,
        // read again for every block, are worth keeping.
        loader_.keepBlockLines = false;
    }

    void record(std::uint32_t offset, const Record& record) override;
    void end() override;
    std::vector<ContentFinding> findings() && { return std::move(findings_); }

private:
    struct Block {
        Text value;
        std::uint32_t header = 0;  // the offset of its header record
        std::size_t records = 0;   // its text records up to and including the end mark
        bool sound = true;         // no damaged record up to its end mark
        bool ended = false;        // by its end mark
    };

    void closeBlock(const Block& block, bool atEndOfFile);

    RecordCache loaderCache_;
    // The walk runs a loader of its own, so that no program state is touched.
    LoaderState loader_;
    std::unique_ptr<std::pair<OvalTable, FrameTable>> tables_;
    int ioErrorFlag_ = 0;
    LoaderParts parts_;
    std::vector<ContentFinding> findings_;
    bool framesEnded_ = false;
    bool framesSound_ = true;
    // The frame reader runs up to the frame section's end mark; without one
    // it would read into the first block.
    std::string framesUnusable_;
    std::optional<Block> block_;
};

void ContentSweep::record(std::uint32_t offset, const Record& record) {
    if (isHeaderRecord(record)) {
        if (block_) {
            if (!block_->ended) closeBlock(*block_, false);
        } else if (!framesSound_) {
            framesUnusable_ = "the frame section holds a damaged record";
        } else if (!framesEnded_) {
            framesUnusable_ = "the frame section has no end mark before it";
        }
        block_ = Block{headerName(record), offset};
        return;
    }
    const DecodedRecord decoded = decodeRecord(record);
    const Text line = layOutLine(decoded.chars);
    if (offset == 0 && decoded.intact() && firstChar(line) == 'E')
        findings_.push_back({ContentFinding::Kind::settingHeaderFirst, 0, {}, {}, {}, {}});
    if (!block_) {
        if (framesEnded_) return;
        if (!decoded.intact()) framesSound_ = false;
        framesEnded_ = beginsWithEndMark(line);
        return;
    }
    if (block_->ended) return;
    ++block_->records;
    if (!decoded.intact()) block_->sound = false;
    if (beginsWithEndMark(line)) {
        block_->ended = true;
        closeBlock(*block_, false);
    }
}

void ContentSweep::end() {
    if (block_ && !block_->ended) closeBlock(*block_, true);
    block_.reset();
}

void ContentSweep::closeBlock(const Block& block, bool atEndOfFile) {
    if (!block.ended)
        findings_.push_back({ContentFinding::Kind::blockWithoutEndMark, block.header, block.value, {}, {}, {}});
    std::string reason = framesUnusable_;
    if (reason.empty() && !block.sound) reason = "it holds a damaged record";
    // A block that runs into the next one would have its header read as a line.
    if (reason.empty() && !block.ended && !atEndOfFile) reason = "it runs into the next block";
    // The loader would meet the end of the file inside it: a damaged file.
    if (reason.empty() && !block.ended) reason = "the file ends inside it";
    if (!reason.empty()) {
        findings_.push_back({ContentFinding::Kind::notWalked, block.header, block.value, {}, {}, reason});
        return;
    }
    walkBlock(parts_, block.value, block.header + static_cast<std::uint32_t>(kRecordSize), block.records, findings_);
}

}  // namespace

std::vector<ContentFinding> checkContent(const DataFile& file) {
    ContentSweep sweep(file);
    RecordCache windows;
    Record record{};
    for (std::uint32_t offset = 0; windows.readAt(file, offset, record.data(), record.size()) == kRecordSize;
         offset += static_cast<std::uint32_t>(kRecordSize))
        sweep.record(offset, record);
    sweep.end();
    return std::move(sweep).findings();
}

void addCatalogueFindings(CheckReport& report) {
    std::string missing;
    std::size_t count = 0;
    for (const CatalogueValue& entry : catalogueValues()) {
        const bool held = std::any_of(report.blocks.begin(), report.blocks.end(),
                                      [&entry](const SectionSummary& block) { return block.name == entry.value; });
        if (held) continue;
        missing += (count++ == 0 ? "" : ", ") + cp865ToUtf8(entry.value);
    }
    // One line: a file made for a few values would otherwise list the rest one by one.
    if (count > 0)
        report.add(CheckFinding::Severity::warning, 0,
                   std::to_string(count) + (count == 1 ? " value" : " values") +
                       " of the catalogue without a block, for which a search finds nothing: " + missing);
}

namespace {

// The content findings as the report takes them: missing settings and a
// leading setting header as errors, blocks not walked as warnings (the
// layout check names blocks without an end mark itself).
void addFindings(CheckReport& report, const std::vector<ContentFinding>& findings) {
    for (const ContentFinding& finding : findings) {
        using Kind = ContentFinding::Kind;
        if (finding.kind == Kind::blockWithoutEndMark) continue;
        auto severity = finding.kind == Kind::notWalked ? CheckFinding::Severity::warning : CheckFinding::Severity::error;
        report.add(severity, finding.offset, finding.message());
    }
}

}  // namespace

void addContentFindings(CheckReport& report, const std::filesystem::path& path) {
    if (report.damage) return;
    addCatalogueFindings(report);
    DataFile file;
    if (!file.open(path, DataFile::Mode::readOnly)) {
        report.add(CheckFinding::Severity::error, 0, "the file cannot be opened to walk its blocks");
        return;
    }
    addFindings(report, checkContent(file));
}

CheckReport checkLayoutAndContent(const RecordSource& records) {
    if (!records.file()) return checkDataFile(records);
    ContentSweep sweep(*records.file());
    CheckReport report = checkDataFile(records, &sweep);
    // What the walk found in a damaged file is not said: the damage is.
    if (report.damage) return report;
    addCatalogueFindings(report);
    addFindings(report, std::move(sweep).findings());
    return report;
}

}  // namespace dovudir
