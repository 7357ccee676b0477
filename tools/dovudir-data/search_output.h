#pragma once
// What dovudir-data search prints of each hit: the line as the results list
// shows it, or a table row with every field whole.

#include "search/hit_sink.h"

namespace dovudir {

// The line with every character the list hides blanked (the columns of
// stamps outside the group, characters 19 and 55), trailing blanks removed.
Text shownLine(const Text& line, int stampCount);

// Gathers the lines and writes them in large pieces: a wide search prints
// tens of thousands. flush() hands on what is gathered.
class ShownLineSink : public HitSink {
public:
    ~ShownLineSink() override { flush(); }
    void addHit(const ResultLineFields& fields, const Text& line) override;
    void flush();

private:
    Text shown_;
    std::string out_;
};

// A header, then one row per hit; the fields come whole from the position
// tables, trimmed. Code page 865 puts the glyphs of codes 9, 10 and 13 where
// UTF-8 would have a tab or a line end, so no field can split a row.
class TsvSink : public HitSink {
public:
    explicit TsvSink(int stampCount);
    void addHit(const ResultLineFields& fields, const Text& line) override;

private:
    std::size_t stampCount_;
};

}  // namespace dovudir
