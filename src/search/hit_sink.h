#pragma once
// Where the search hands its hits: each as its 55-character line and as the
// pieces the line is made of.

#include "search/result_line.h"
#include "state/result_state.h"
#include "text/cp865.h"

namespace dovudir {

class HitSink {
public:
    virtual ~HitSink() = default;
    virtual void addHit(const ResultLineFields& fields, const Text& line) = 0;
    // False for a sink that ignores the lines, so that they need not be built.
    virtual bool wantsLines() const { return true; }
};

// The results list's sink: counts every hit and keeps the first 300 lines.
class ResultListSink : public HitSink {
public:
    explicit ResultListSink(ResultState& results) : results_(results) {}
    void addHit(const ResultLineFields& fields, const Text& line) override;
    // Past the 300 lines it keeps, a hit is only counted.
    bool wantsLines() const override;
    void countHit();

private:
    ResultState& results_;
};

inline constexpr std::size_t kResultLineWidth = 55;

// An empty list: no hits, every line blank and shown normally, scrolled to the top.
void clearResults(ResultState& results);

// Appends the closing line: "***", or "(max 300 vises)" when hits were dropped.
void closeResults(ResultState& results);

}  // namespace dovudir
