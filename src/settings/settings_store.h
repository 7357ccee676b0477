#pragma once
// The settings file RMO-304.CFG: the search form kept between runs.

#include <filesystem>

#include "state/search_form.h"
#include "text/cp865.h"

namespace dovudir {

// The one settings file of a run. The shell makes it and hands it to the
// key loop and the viewer, which save the form through it.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

    // Reads the form, with the printing range into savedFrom and savedTo.
    // Without a file (ioErrorFlag set) the form gets its first-run contents
    // and the result is false.
    bool read(SearchForm& form, Text& savedFrom, Text& savedTo, int& ioErrorFlag) const;
    // Writes the form as it stands; ioErrorFlag is 1 when the file could not
    // be replaced.
    void save(const SearchForm& form, int& ioErrorFlag) const;

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace dovudir
