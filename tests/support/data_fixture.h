#pragma once
// Data files for tests, written from the readable source format.

#include <stdexcept>
#include <string>
#include <string_view>

#include "datatool/source_format.h"
#include "support/temp_dir.h"

namespace dovudir::testing {

// Compiles source into dir/name; a refused source is a fault of the test.
inline void writeDataFile(const TempDir& dir, std::string_view source, std::string_view name = "RMO-304.DAT") {
    if (auto error = buildDataFile(source, dir / name)) throw std::runtime_error("test data file: " + *error);
}

inline Bytes compiled(std::string_view source) {
    auto result = compileSource(source);
    if (auto* error = std::get_if<SourceError>(&result))
        throw std::runtime_error("test data source, line " + std::to_string(error->line) + ": " + error->message);
    return std::get<Bytes>(result);
}

}  // namespace dovudir::testing
