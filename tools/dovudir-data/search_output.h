#pragma once
// What dovudir-data search prints of each hit: the line as the results list
// shows it, or a table row with every field whole.

#include <string>
#include <string_view>
#include <vector>

#include "search/hit_sink.h"
#include "search/shown_line.h"

namespace dovudir {

// Output gathered and written in pieces of 64 KB: a wide search prints tens
// of thousands of lines. flush() hands on what is gathered.
class OutputPieces {
public:
    OutputPieces();
    ~OutputPieces() { flush(); }
    // Where to write at least n more bytes; done() takes where the writing
    // ended. Here, as they come once a line.
    char* room(std::size_t n) {
        if (used_ + n > buffer_.size()) makeRoom(n);
        return buffer_.data() + used_;
    }
    void done(char* end) {
        used_ = static_cast<std::size_t>(end - buffer_.data());
        if (used_ >= kPiece) flush();
    }
    void flush();

private:
    static constexpr std::size_t kPiece = 64 * 1024;
    void makeRoom(std::size_t n);
    std::string buffer_;
    std::size_t used_ = 0;
};

// The line with every character the list hides blanked (the columns of
// stamps outside the group, characters 19 and 55), trailing blanks removed.
class ShownLineSink final : public HitSink {
public:
    explicit ShownLineSink(OutputPieces& out) : out_(out) {}
    void startPlace(const HitPlace& place) override { writer_.startPlace(place); }
    // Here, as it comes once a line.
    void addHit(const Hit& hit) override {
        char* at = writer_.write(hit, out_.room(ShownLineWriter::kRoom + 1));
        *at++ = '\n';
        out_.done(at);
    }
    void addEvery(const Hit& first, int last) override;

private:
    OutputPieces& out_;
    ShownLineWriter writer_;
};

// The table's column names for a group of stampCount stamps, in UTF-8.
std::vector<std::string> tableHeader(std::size_t stampCount);

// Where a table row's cells go, left to right. A text comes trimmed, in
// code page 865; an empty one is an empty cell.
class TableCells {
public:
    virtual ~TableCells() = default;
    virtual void text(std::string_view cp865) = 0;
    virtual void number(int n) = 0;
};

// One hit as a table row: every field whole from the position tables, in
// the columns tableHeader names.
void tableRow(const Hit& hit, std::size_t stampCount, TableCells& cells);

// A header, then one row per hit, tab-separated. Code page 865 puts the
// glyphs of codes 9, 10 and 13 where UTF-8 would have a tab or a line end,
// so no field can split a row.
class TsvSink : public HitSink {
public:
    TsvSink(OutputPieces& out, int stampCount);
    void addHit(const Hit& hit) override;

private:
    OutputPieces& out_;
    std::size_t stampCount_;
};

}  // namespace dovudir
