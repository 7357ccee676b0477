#include "datatool/data_check.h"

#include <algorithm>

#include "datafile/loader_lines.h"
#include "datafile/record_codec.h"
#include "datatool/record_source.h"
#include "datatool/setting_order_check.h"
#include "datatool/start_printing_check.h"

namespace dovudir {

namespace {

using Severity = CheckFinding::Severity;

std::string describe(const SectionSummary& section) {
    return section.name.empty() && section.offset == 0 ? std::string("the frame section")
                                                       : "block " + cp865ToUtf8(section.name);
}

std::string count(std::size_t n, const std::string& thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

}  // namespace

void CheckReport::add(Severity severity, std::uint32_t offset, std::string message) {
    findings.push_back({severity, offset, std::move(message)});
}

bool CheckReport::passed() const {
    return !damage && std::none_of(findings.begin(), findings.end(),
                                   [](const CheckFinding& f) { return f.severity == Severity::error; });
}

CheckReport checkDataFile(std::span<const unsigned char> dataFile) { return checkDataFile(RecordSource(dataFile)); }

CheckReport checkDataFile(const RecordSource& dataFile, RecordWatcher* watcher) {
    CheckReport report;
    SectionSummary* current = &report.frameSection;
    int strayRecords = 0;  // text records behind an end mark, which no reader reaches
    std::uint32_t strayOffset = 0;
    SettingOrderCheck settings;
    auto reportStray = [&] {
        if (strayRecords > 0)
            report.add(Severity::warning, strayOffset,
                       count(static_cast<std::size_t>(strayRecords), "text record") + " behind the end mark of " +
                           describe(*current) + (strayRecords == 1 ? " is" : " are") + " never read");
        strayRecords = 0;
    };

    StartPrintingCheck starts;
    std::uint32_t offset = 0;
    Record record;
    for (; dataFile.read(offset, record); offset += kRecordSize) {
        ++report.recordCount;
        starts.record(offset, record);
        if (watcher) watcher->record(offset, record);
        if (isHeaderRecord(record)) {
            Text name = headerName(record);
            if (offset == 0)
                report.add(Severity::error, 0, "the file begins with a block header; the frame section must come first");
            else if (!current->ended)
                report.add(Severity::error, offset,
                           describe(*current) + " has no end mark ^F before this block header, which would be read as one of its lines");
            settings.end(report);
            reportStray();
            bool seen = std::any_of(report.blocks.begin(), report.blocks.end(),
                                    [&](const SectionSummary& b) { return b.name == name; });
            if (seen)
                report.add(Severity::warning, offset,
                           "a second block for " + cp865ToUtf8(name) + "; the program only ever finds the first");
            report.blocks.push_back({name, offset, 0, 0, false});
            current = &report.blocks.back();
            continue;
        }
        DecodedRecord decoded = decodeRecord(record);
        if (!decoded.intact()) {
            report.damage = DamagedRecord::ofCheckByte(offset, decoded.sum, decoded.stored);
            return report;
        }
        if (current->ended) {
            if (strayRecords++ == 0) strayOffset = offset;
            continue;
        }
        Text line = layOutLine(decoded.chars);
        ++current->records;
        bool frames = current == &report.frameSection;
        if (frames) {
            if (beginsWithEndMark(line)) settings.end(report);
            else settings.line(line, offset, report);
        }
        if (beginsWithEndMark(line))
            current->ended = true;
        else if (frames ? line.starts_with('E') : line.starts_with('T') || line.starts_with('O'))
            ++current->headings;
    }
    settings.end(report);
    reportStray();
    starts.end();
    if (watcher) watcher->end();
    if (report.recordCount == 0) {
        report.add(Severity::error, 0, "the file holds no whole record");
    } else {
        // A section the file ends inside, or a last record cut short, is a
        // damaged file: the program's readers stop there as at a damaged record.
        const bool sectionOpen = !current->ended && (current != &report.frameSection || current->records > 0);
        if (sectionOpen || offset < dataFile.size()) {
            DamagedRecord cut = DamagedRecord::ofCutShort(static_cast<std::uint32_t>(dataFile.size()));
            if (sectionOpen && current == &report.frameSection) cut.section = DamagedRecord::Section::frames;
            if (sectionOpen && current != &report.frameSection) {
                cut.section = DamagedRecord::Section::block;
                cut.value = current->name;
            }
            report.damage = cut;
        }
    }
    if (!report.damage) starts.addTo(report);
    return report;
}

std::string formatCheckReport(const CheckReport& report) {
    std::string out;
    if (report.damage && report.damage->cutShort) {
        out += cp865ToUtf8(report.damage->cutShortText()) + "\n";
        return out;
    }
    if (report.damage) {
        out += "damaged record at offset " + std::to_string(report.damage->offset) + ": computed sum " +
               std::to_string(report.damage->computedSum) + ", stored check byte " + std::to_string(report.damage->storedByte) + "\n";
        return out;
    }
    const SectionSummary& frames = report.frameSection;
    out += "frame section: " + count(frames.records, "record") + ", " + count(frames.headings, "frame setting") + "\n";
    for (const SectionSummary& block : report.blocks)
        out += "block " + cp865ToUtf8(block.name) + " at offset " + std::to_string(block.offset) + ": " +
               count(block.records, "record") + ", " + count(block.headings, "printing header") + "\n";
    for (const CheckFinding& finding : report.findings)
        out += std::string(finding.severity == Severity::error ? "error" : "warning") + ": offset " +
               std::to_string(finding.offset) + ": " + finding.message + "\n";
    out += count(report.recordCount, "record") + ", " + count(report.blocks.size(), "block") + ": " +
           (report.passed() ? "no damage found" : "not usable as it stands") + "\n";
    return out;
}

}  // namespace dovudir
