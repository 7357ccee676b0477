#include "datatool/content_check.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "datafile/loader_lines.h"
#include "datafile/printing_loader.h"
#include "datafile/record_codec.h"
#include "datafile/value_pass.h"
#include "datatool/data_check.h"
#include "search/value_catalogue.h"

namespace dovudir {

namespace {

// One record as the readers would take it.
struct ScannedRecord {
    bool header = false;  // a block header, as locateValueBlock would see it
    bool intact = true;   // a text record whose check byte matches
    Text line;            // the decoded line of a text record
    Text name;            // the value name of a header
};

std::vector<ScannedRecord> scanRecords(const DataFile& file, RecordCache& cache) {
    std::vector<ScannedRecord> records;
    Record record{};
    for (std::uint32_t offset = 0;; offset += static_cast<std::uint32_t>(kRecordSize)) {
        if (cache.readAt(file, offset, record.data(), record.size()) < kRecordSize) return records;
        ScannedRecord scanned;
        if (isHeaderRecord(record)) {
            scanned.header = true;
            scanned.name = headerName(record);
        } else {
            DecodedRecord decoded = decodeRecord(record);
            scanned.intact = decoded.intact();
            scanned.line = layOutLine(decoded.chars);
        }
        records.push_back(std::move(scanned));
    }
}

// Where a section starting at record first ends: the index of its end mark,
// or nullopt when a header or the end of the file comes first. sound is
// cleared when a damaged record lies on the way.
struct SectionEnd {
    std::optional<std::size_t> endMark;
    bool atEndOfFile = false;
    bool sound = true;
};

SectionEnd findEnd(const std::vector<ScannedRecord>& records, std::size_t first) {
    SectionEnd end;
    for (std::size_t i = first; i < records.size(); ++i) {
        if (records[i].header) return end;
        if (!records[i].intact) end.sound = false;
        if (beginsWithEndMark(records[i].line)) {
            end.endMark = i;
            return end;
        }
    }
    end.atEndOfFile = true;
    return end;
}

std::uint32_t offsetOf(std::size_t record) { return static_cast<std::uint32_t>(record * kRecordSize); }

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

std::vector<ContentFinding> checkContent(const DataFile& file) {
    std::vector<ContentFinding> findings;
    RecordCache cache;
    const std::vector<ScannedRecord> records = scanRecords(file, cache);

    if (!records.empty() && !records[0].header && records[0].intact && firstChar(records[0].line) == 'E')
        findings.push_back({ContentFinding::Kind::settingHeaderFirst, 0, {}, {}, {}, {}});

    // The frame reader runs up to the frame section's end mark; without one
    // it would read into the first block.
    const SectionEnd frameEnd = findEnd(records, 0);
    std::string framesUnusable;
    if (!frameEnd.sound) framesUnusable = "the frame section holds a damaged record";
    else if (!frameEnd.endMark && !frameEnd.atEndOfFile) framesUnusable = "the frame section has no end mark before it";

    // The walk runs a loader of its own, so that no program state is touched.
    LoaderState loader;
    auto tables = std::make_unique<std::pair<OvalTable, FrameTable>>();
    int ioErrorFlag = 0;
    const LoaderParts parts{file, cache, loader, tables->first, tables->second, ioErrorFlag};

    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].header) continue;
        const Text& value = records[i].name;
        const SectionEnd end = findEnd(records, i + 1);
        if (!end.endMark)
            findings.push_back({ContentFinding::Kind::blockWithoutEndMark, offsetOf(i), value, {}, {}, {}});
        std::string reason = framesUnusable;
        if (reason.empty() && !end.sound) reason = "it holds a damaged record";
        // A block that runs into the next one would have its header read as a line.
        if (reason.empty() && !end.endMark && !end.atEndOfFile) reason = "it runs into the next block";
        // The loader would meet the end of the file inside it: a damaged file.
        if (reason.empty() && !end.endMark) reason = "the file ends inside it";
        if (!reason.empty()) {
            findings.push_back({ContentFinding::Kind::notWalked, offsetOf(i), value, {}, {}, reason});
            continue;
        }
        std::size_t blockRecords = (end.endMark ? *end.endMark + 1 : records.size()) - (i + 1);
        walkBlock(parts, value, offsetOf(i + 1), blockRecords, findings);
    }

    return findings;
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

void addContentFindings(CheckReport& report, const std::filesystem::path& path) {
    if (report.damage) return;
    addCatalogueFindings(report);
    DataFile file;
    if (!file.open(path, DataFile::Mode::readOnly)) {
        report.add(CheckFinding::Severity::error, 0, "the file cannot be opened to walk its blocks");
        return;
    }
    for (const ContentFinding& finding : checkContent(file)) {
        using Kind = ContentFinding::Kind;
        if (finding.kind == Kind::blockWithoutEndMark) continue;
        auto severity = finding.kind == Kind::notWalked ? CheckFinding::Severity::warning : CheckFinding::Severity::error;
        report.add(severity, finding.offset, finding.message());
    }
}

}  // namespace dovudir
