#include "datafile/loader_fixture.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "datafile/printing_loader.h"
#include "datafile/record_codec.h"
#include "datafile/record_reader.h"
#include "text/text_helpers.h"

namespace dovudir::testing {

Text positionLine(std::string_view code, char combine, char orientation, char mark, std::string_view om,
                  std::string_view of) {
    return padRight(code, 5) + combine + orientation + mark + "  " + padRight(om, 4) + "    " + padRight(of, 6);
}

void writeDataFile(const std::filesystem::path& path, const std::vector<Text>& frameLines,
                   const std::vector<FixtureBlock>& blocks) {
    std::vector<Record> records;
    auto addLine = [&](const Text& line) {
        auto offset = static_cast<std::uint32_t>(records.size() * kRecordSize);
        auto record = encodeLine(line, startKeyFor(offset));
        if (!record) {
            ADD_FAILURE() << "line cannot be coded: '" << cp865ToUtf8(line) << "'";
            record = encodeLine("", startKeyFor(offset));
        }
        records.push_back(*record);
    };
    for (const Text& line : frameLines) addLine(line);
    for (const FixtureBlock& block : blocks) {
        records.push_back(encodeHeader(block.value));
        for (const Text& line : block.lines) addLine(line);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Record& r : records) out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
}

LoaderFixture::LoaderFixture(const std::vector<Text>& frameLines, const std::vector<FixtureBlock>& blocks) {
    Text pattern = (std::filesystem::temp_directory_path() / "dovudir-loader-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp dir");
    dir_ = pattern;
    state_ = std::make_unique<ProgramState>(console_, dir_);
    path_ = state_->dataFilePath();
    writeDataFile(path_, frameLines, blocks);
    state_->dataFile.open(path_, DataFile::Mode::readOnly);
}

LoaderFixture::~LoaderFixture() {
    state_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void LoaderFixture::startPass(std::string_view value, int skipTarget) {
    auto start = locateValueBlock(*state_, value);
    if (!start) ADD_FAILURE() << "no block for " << cp865ToUtf8(value);
    state_->loader.blockStart = start.value_or(0);
    state_->form.value = Text(value);
    resetLoaderPass(*state_, skipTarget);
}

int LoaderFixture::next() {
    loadNextPrinting(*state_);
    return state_->loader.printingNumber;
}

}  // namespace dovudir::testing
