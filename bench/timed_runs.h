#pragma once
// The timed figures: searches and the viewer's load on the demonstration
// data, each beside a bare decode of the records it reads.

#include <cstddef>
#include <map>
#include <string>

namespace dovudir::bench {

// Names of the benchmarks, as the reporter hands their times back.
namespace runs {
inline const std::string fullSearch = "full_range_search_4o";
inline const std::string fullDecode = "bare_decode_4o_block";
inline const std::string fullDecodeAll = "bare_decode_full_range_records";
inline const std::string fullSearchAgain = "full_range_search_4o_again";
inline const std::string pairSearch = "pair_search_first_run_form";
inline const std::string pairDecode = "bare_decode_pair_search_records";
inline const std::string viewerLoad = "viewer_load_last_4o_printing";
inline const std::string viewerDecode = "bare_decode_viewer_records";
inline std::string growth(int times) { return "full_range_search_block_x" + std::to_string(times); }
}  // namespace runs

// How many text records the full-range search decodes, and how many of
// them lie in the block itself (the rest are frame-section records).
struct RecordCounts {
    std::size_t fullRangeSearch = 0;
    std::size_t block = 0;
};

// Registers every timed benchmark with Google Benchmark; the data files for
// the growth runs are written under workDir.
RecordCounts registerTimedRuns(const std::string& workDir);

}  // namespace dovudir::bench
