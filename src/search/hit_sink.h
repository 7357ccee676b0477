#pragma once
// Where the search hands its hits. Each sink builds what it keeps of a hit,
// the line or the pieces, from the hit's tables.

#include "search/result_line.h"
#include "state/result_state.h"
#include "text/cp865.h"

namespace dovudir {

class HitSink {
public:
    virtual ~HitSink() = default;
    // The hits handed on from here to the next call share place: a sink
    // that prints every hit lays out what they share once.
    virtual void startPlace(const HitPlace& /*place*/) {}
    virtual void addHit(const Hit& hit) = 0;
    // Every group start from first.p to last is a hit.
    virtual void addEvery(const Hit& first, int last) {
        for (int p = first.p; p <= last; ++p) addHit(Hit{first.place, first.ovals, first.frames, p});
    }
};

// The results list's sink: counts every hit and keeps the first 300 lines;
// past them, a hit is only counted.
class ResultListSink final : public HitSink {
public:
    explicit ResultListSink(ResultState& results) : results_(results) {}
    // Here, so that counting a hit costs the search no call.
    void addHit(const Hit& hit) override {
        ++results_.foundCount;
        if (++results_.listedCount <= kMaxResultLines) keepLine(hit);
    }
    // Only the lines the list keeps are built, the rest counted at once.
    void addEvery(const Hit& first, int last) override;

private:
    void keepLine(const Hit& hit);
    ResultState& results_;
};

// An empty list: no hits, every line blank and shown normally, scrolled to the top.
void clearResults(ResultState& results);

// Appends the closing line: "***", or "(max 300 vises)" when hits were dropped.
void closeResults(ResultState& results);

}  // namespace dovudir
