#include "state/settings_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr std::size_t kMaxItemLength = 255;
constexpr int kTextItems = 18;

// The 18 text items of the line, in their order in the file. The printing
// range is read into the saved copies and written from the form.
enum class RangeItems { saved, current };
std::array<Text*, kTextItems> settingsItems(ProgramState& state, RangeItems range) {
    SearchForm& f = state.form;
    auto& s = f.stamps;
    const bool saved = range == RangeItems::saved;
    return {&f.value,          saved ? &state.savedPrintingFrom : &f.printingFrom,
            saved ? &state.savedPrintingTo : &f.printingTo,
            &s[0].pos,         &s[1].pos,                &s[2].pos,
            &s[0].ovalType,    &s[1].ovalType,           &s[2].ovalType,
            &s[0].ofCode,      &s[1].ofCode,             &s[2].ofCode,
            &s[0].frameType,   &s[1].frameType,          &s[2].frameType,
            &s[0].frameOrientation, &s[1].frameOrientation, &s[2].frameOrientation};
}

// Reads comma-separated items the lenient way: blanks before an item are
// skipped, quoted and unquoted items are both taken, and an item ends at a
// comma or a line end (CR, LF or CR LF).
class ItemReader {
public:
    explicit ItemReader(std::string content) : text_(std::move(content)) {}

    // False when the file has nothing left to read.
    bool readText(Text& item) {
        skipBlanks();
        if (atEnd()) return false;
        item.clear();
        if (peek() == '"') {
            ++at_;
            while (!atEnd() && peek() != '"') take(item);
            if (!atEnd()) ++at_;
            while (!atEnd() && (peek() == ' ' || peek() == '\t')) ++at_;
            // Anything else up to the separator is not part of the item.
            while (!atEnd() && !atSeparator()) ++at_;
        } else {
            // A quotation mark could not be written back inside the quotes of
            // a saved item; it becomes "*", as the key does on the form.
            while (!atEnd() && !atSeparator()) take(item);
            std::replace(item.begin(), item.end(), '"', '*');
        }
        skipSeparator();
        return true;
    }

    bool readNumber(Text& item) {
        skipBlanks();
        if (atEnd()) return false;
        item.clear();
        while (!atEnd() && !atSeparator() && peek() != ' ') take(item);
        return true;
    }

private:
    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return text_[at_]; }
    bool atSeparator() const { return peek() == ',' || peek() == '\r' || peek() == '\n'; }
    void skipBlanks() {
        while (!atEnd() && peek() == ' ') ++at_;
    }
    void take(Text& item) {
        if (item.size() < kMaxItemLength) item.push_back(peek());
        ++at_;
    }
    void skipSeparator() {
        if (atEnd()) return;
        if (peek() == ',' || peek() == '\n') {
            ++at_;
        } else if (peek() == '\r') {
            ++at_;
            if (!atEnd() && peek() == '\n') ++at_;
        }
    }

    std::string text_;
    std::size_t at_ = 0;
};

void setFirstRunForm(ProgramState& state) {
    SearchForm& form = state.form;
    form.value = Text("4ø"_cp);
    state.savedPrintingFrom = "65";
    state.savedPrintingTo = "70";
    form.stamps[0].frameType = "D";
    form.stamps[1].frameType = "A";
    form.stampCount = 2;
}

// A whole-number item of the 16-bit field; one out of its range is not
// taken, as the read of such a number fails.
void readStampCount(ProgramState& state, const Text& item) {
    const double number = numberOf(item);
    if (number < -32768.5 || number >= 32767.5) {
        state.ioErrorFlag = 1;
        return;
    }
    state.form.stampCount = roundToInt(number);
}

Text settingsLine(ProgramState& state) {
    Text line;
    for (const Text* item : settingsItems(state, RangeItems::current)) {
        line += '"';
        line += *item;
        line += "\",";
    }
    line += decimal(state.form.stampCount);
    line += "\r\n";
    return line;
}

// The permission bits that apply to this process: owner, group or others.
bool modeLetsUsWrite(const struct stat& info) {
    if (info.st_uid == geteuid()) return (info.st_mode & S_IWUSR) != 0;
    if (info.st_gid == getegid()) return (info.st_mode & S_IWGRP) != 0;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    int count = getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<std::size_t>(i)] == info.st_gid) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

bool writeAll(int fd, const Text& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A fresh file beside the target that nobody else uses; -1 when none can be
// created.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Writes the new contents beside the old file and renames them over it, so
// that a failed write (a full disk) leaves the old file as it was.
bool replaceFile(const std::filesystem::path& path, const Text& contents) {
    std::filesystem::path target = path;
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        // Keep the link: replace the file it points to.
        std::filesystem::path resolved = std::filesystem::canonical(target, ec);
        if (ec) return false;
        target = resolved;
    }

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && (!modeLetsUsWrite(old) || ::access(target.c_str(), W_OK) != 0)) return false;

    std::filesystem::path temporary;
    int fd = createTemporary(target, temporary);
    if (fd < 0) return false;
    bool ok = writeAll(fd, contents);
    if (ok && exists) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

bool readSettingsFile(ProgramState& state) {
    state.ioErrorFlag = 0;
    std::ifstream file(state.settingsPath(), std::ios::binary);
    if (!file) {
        state.ioErrorFlag = 1;
        setFirstRunForm(state);
        return false;
    }
    ItemReader reader{std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())};
    // Items are taken one by one; those behind the end of a short file
    // keep their start values.
    bool complete = true;
    for (Text* target : settingsItems(state, RangeItems::saved)) {
        complete = reader.readText(*target);
        if (!complete) break;
    }
    Text number;
    if (complete && reader.readNumber(number)) readStampCount(state, number);
    if (state.form.value.empty()) state.form.value = Text("4ø"_cp);
    return true;
}

void saveSettings(ProgramState& state) {
    state.ioErrorFlag = 0;
    if (!replaceFile(state.settingsPath(), settingsLine(state))) state.ioErrorFlag = 1;
}

}  // namespace dovudir
