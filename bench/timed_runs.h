#pragma once
// The timed figures: searches and the viewer's load on the demonstration
// data, each beside the bench's own scalar decode of the records it reads.
// These run in the benchmark loop, whose heap is warm; fresh_runs.h times
// the same in a new process.

#include <cstddef>
#include <map>
#include <string>

namespace dovudir::bench {

// Names of the benchmarks, as the reporter hands their times back.
namespace runs {
inline const std::string fullSearch = "full_range_search_4o_warm";
inline const std::string fullDecode = "scalar_decode_full_range_records";
inline const std::string fullSearchAgain = "full_range_search_4o_again";
inline const std::string pairSearch = "pair_search_first_run_form_warm";
inline const std::string pairDecode = "scalar_decode_pair_search_records";
inline const std::string viewerLoad = "viewer_load_last_4o_printing_warm";
inline const std::string viewerDecode = "scalar_decode_viewer_records";
inline std::string growth(int times) { return "full_range_search_block_x" + std::to_string(times); }
}  // namespace runs

struct RecordCounts {
    // Text records the full-range search asks the file for.
    std::size_t fullRangeSearch = 0;
    // Those of the block, and of the block and the frame section together,
    // which the scalar decode goes through.
    std::size_t block = 0;
    std::size_t scalarDecode = 0;
};

// Registers every timed benchmark with Google Benchmark; the data files for
// the growth runs are written under workDir.
RecordCounts registerTimedRuns(const std::string& workDir);

}  // namespace dovudir::bench
