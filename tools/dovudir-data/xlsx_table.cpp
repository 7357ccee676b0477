#include "xlsx_table.h"

#include <stdexcept>

#if DOVUDIR_XLSX
#include <stdlib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string_view>
#include <vector>

#include "files/open_file.h"
#include "files/replace_file.h"
#include "files/utf8_path.h"
#include "search_output.h"
#include "text/cp865.h"
#endif

namespace dovudir {

#if DOVUDIR_XLSX

namespace {

// A folder of this process's own for the workbook libxlsxwriter writes by
// name; it and what it holds go when it does.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        if (error) throw std::runtime_error("no folder for temporary files (TMPDIR): " + error.message());
        std::string name = (temporary / "dovudir-xlsx-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the workbook in " + temporary.string() + ": " +
                                     std::strerror(errno));
        path_ = name;
    }
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The characters of a UTF-8 text: its bytes less the continuation bytes.
std::size_t charactersOf(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

struct XlsxTable::Book final : TableCells {
    PrivateFolder folder;
    std::string file = (folder.path() / "table.xlsx").string();
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    std::size_t stampCount = 0;
    lxw_row_t row = 0;
    lxw_col_t col = 0;
    std::vector<std::size_t> widths;  // in characters, per column
    lxw_error error = LXW_NO_ERROR;   // the first a write met

    Book() = default;
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;
    ~Book() override {
        if (workbook != nullptr) workbook_close(workbook);
    }
    void note(lxw_error result) {
        if (error == LXW_NO_ERROR) error = result;
    }
    void widen(std::size_t characters) {
        if (col >= widths.size()) widths.resize(col + 1u, 0);
        widths[col] = std::max(widths[col], characters);
    }
    void utf8Text(const std::string& utf8) {
        note(worksheet_write_string(sheet, row, col, utf8.c_str(), nullptr));
        widen(charactersOf(utf8));
        ++col;
    }
    void text(std::string_view cp865) override {
        if (cp865.empty()) {
            ++col;
            return;
        }
        utf8Text(cp865ToUtf8(cp865));
    }
    void number(int n) override {
        note(worksheet_write_number(sheet, row, col, n, nullptr));
        widen(std::to_string(n).size());
        ++col;
    }
    void nextRow() {
        ++row;
        col = 0;
    }
};

bool xlsxBuiltIn() { return true; }

XlsxTable::XlsxTable(int stampCount) : book_(std::make_unique<Book>()) {
    Book& book = *book_;
    book.stampCount = static_cast<std::size_t>(stampCount);
    book.workbook = workbook_new(book.file.c_str());
    if (book.workbook != nullptr) book.sheet = workbook_add_worksheet(book.workbook, "Fundet");
    if (book.sheet == nullptr) throw std::runtime_error("cannot begin a workbook");
    for (const std::string& column : tableHeader(book.stampCount)) book.utf8Text(column);
    book.nextRow();
}

XlsxTable::~XlsxTable() = default;

void XlsxTable::addHit(const Hit& hit) {
    tableRow(hit, book_->stampCount, *book_);
    book_->nextRow();
}

std::optional<std::string> XlsxTable::writeTo(const std::string& path) {
    Book& book = *book_;
    // The header stays in view, and each column takes its longest text with
    // a character to spare.
    worksheet_freeze_panes(book.sheet, 1, 0);
    for (std::size_t c = 0; c < book.widths.size(); ++c)
        book.note(worksheet_set_column(book.sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                       static_cast<double>(book.widths[c] + 1), nullptr));
    const lxw_error closed = workbook_close(book.workbook);
    book.workbook = nullptr;
    book.note(closed);
    if (book.error != LXW_NO_ERROR) return "cannot write " + path + ": " + lxw_strerror(book.error);
    const OpenedFile written = openRegularFile(book.file, FileAccess::read);
    std::string bytes;
    if (!written || readWhole(written.file, std::numeric_limits<std::size_t>::max(), bytes).failure)
        return "cannot read back the workbook written for " + path;
    return replaceFile(pathFromUtf8(path), bytes);
}

#else

bool xlsxBuiltIn() { return false; }

// Never made: the search command refuses the format first.
struct XlsxTable::Book {};
XlsxTable::XlsxTable(int) { throw std::runtime_error("this dovudir-data is built without libxlsxwriter"); }
XlsxTable::~XlsxTable() = default;
void XlsxTable::addHit(const Hit&) {}
std::optional<std::string> XlsxTable::writeTo(const std::string&) { return "built without libxlsxwriter"; }

#endif

}  // namespace dovudir
