#include "search/hit_sink.h"

#include <algorithm>

#include "text/text_helpers.h"

namespace dovudir {

void ResultListSink::keepLine(const Hit& hit) {
    ResultLine line;
    formatResultLine(hit, line);
    results_.resultLines[static_cast<std::size_t>(results_.listedCount)].assign(line.data(), line.size());
}

void ResultListSink::addEvery(const Hit& first, int last) {
    int p = first.p;
    for (; p <= last && results_.listedCount < kMaxResultLines; ++p) addHit(Hit{first.place, first.ovals, first.frames, p});
    const int counted = last - p + 1;
    if (counted <= 0) return;
    results_.foundCount += counted;
    results_.listedCount += counted;
}

void clearResults(ResultState& results) {
    results.listedCount = 0;
    results.foundCount = 0;
    results.listTop = 0;
    for (std::size_t n = 1; n < results.resultLines.size(); ++n) {
        results.resultLines[n].assign(kResultLineWidth, ' ');  // in the room the line has
        results.entryNormal[n] = true;
    }
}

void closeResults(ResultState& results) {
    results.listedCount = std::min(results.listedCount, kMaxResultLines) + 1;
    const Text closing = results.foundCount > kMaxResultLines ? "(max 300 vises)" : "***";
    results.resultLines[static_cast<std::size_t>(results.listedCount)] = padRight(closing, kResultLineWidth);
}

}  // namespace dovudir
