#pragma once
// The settings file RMO-304.CFG: the search form kept between runs.

#include <filesystem>
#include <optional>
#include <string>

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
    // Writes the form as it stands, in place of the file when its folder
    // takes no new file; never through a symbolic link (reading follows
    // one). When it cannot be written at all, ioErrorFlag is 1 and the
    // result says so, naming the file and the reason.
    std::optional<std::string> save(const SearchForm& form, int& ioErrorFlag) const;

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace dovudir
