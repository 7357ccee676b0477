#pragma once
// dovudir-data search --format xlsx: the table as a workbook in which every
// label and code stays the text it is ("4-5", ".498") and only the numbers
// are numbers. Written through libxlsxwriter, where the build has it.

#include <memory>
#include <optional>
#include <string>

#include "search/hit_sink.h"

namespace dovudir {

// False in a build without libxlsxwriter.
bool xlsxBuiltIn();

class XlsxTable final : public HitSink {
public:
    // Throws std::runtime_error when no workbook can be begun.
    explicit XlsxTable(int stampCount);
    ~XlsxTable() override;
    void addHit(const Hit& hit) override;

    // Closes the workbook and writes it to path as the tool writes its
    // files (a fresh file renamed into place); why it could not.
    std::optional<std::string> writeTo(const std::string& path);

private:
    struct Book;
    std::unique_ptr<Book> book_;
};

}  // namespace dovudir
