#include "settings/settings_store.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "files/open_file.h"
#include "files/replace_file.h"
#include "files/utf8_path.h"
#include "settings/first_run_form.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr std::size_t kMaxItemLength = 255;
constexpr int kTextItems = 18;

// The 18 text items of the line, in their order in the file. Reading puts
// the printing range into the saved copies; saving writes the form's own.
template <typename Form, typename Item>
std::array<Item*, kTextItems> settingsItems(Form& f, Item& from, Item& to) {
    auto& s = f.stamps;
    return {&f.value,          &from,                    &to,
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

void setFirstRunForm(SearchForm& form, Text& savedFrom, Text& savedTo) {
    form.value = Text(kFirstRunForm.value);
    savedFrom = Text(kFirstRunForm.printingFrom);
    savedTo = Text(kFirstRunForm.printingTo);
    form.stamps[0].frameType = Text(kFirstRunForm.frameTypes[0]);
    form.stamps[1].frameType = Text(kFirstRunForm.frameTypes[1]);
    form.stampCount = kFirstRunForm.stampCount;
}

// The form knows a single, a pair and a strip of three; the search indexes
// the stamp rows by the count. Any other number is not taken, as a number
// the read cannot convert is not.
void readStampCount(SearchForm& form, const Text& item, int& ioErrorFlag) {
    const double number = numberOf(item);
    if (number < 0.5 || number >= 3.5) {
        ioErrorFlag = 1;
        return;
    }
    form.stampCount = roundToInt(number);
}

Text settingsLine(const SearchForm& form) {
    Text line;
    for (const Text* item : settingsItems(form, form.printingFrom, form.printingTo)) {
        line += '"';
        line += *item;
        line += "\",";
    }
    line += decimal(form.stampCount);
    line += "\r\n";
    return line;
}

// The most a settings line can hold: 18 quoted items of 255 characters
// with their commas, the number and the line end. Nothing behind it is read.
constexpr std::size_t kMaxSettingsBytes = kTextItems * (kMaxItemLength + 3) + 32;

// The first bytes of the settings file; nullopt when it cannot be opened or
// is not a regular file (a FIFO, a device, a folder), which counts as no
// file. A read error part way counts what came before it. The lock waits
// out a save in place, so that the line is read whole; one held too long
// is not waited for.
std::optional<std::string> readSettingsBytes(const std::filesystem::path& path) {
    OpenedFile opened = openRegularFile(path, FileAccess::read);
    if (!opened) return std::nullopt;
    lockFile(opened.file, FileLock::shared);
    std::string bytes;
    readWhole(opened.file, kMaxSettingsBytes, bytes);
    return bytes;
}

}  // namespace

bool SettingsStore::read(SearchForm& form, Text& savedFrom, Text& savedTo, int& ioErrorFlag) const {
    ioErrorFlag = 0;
    std::optional<std::string> content = readSettingsBytes(file_);
    if (!content) {
        ioErrorFlag = 1;
        setFirstRunForm(form, savedFrom, savedTo);
        return false;
    }
    ItemReader reader{std::move(*content)};
    // Items are taken one by one, each as the file holds it (the form draws
    // a longer one cut to its place); those behind the end of a short file
    // keep their start values.
    bool complete = true;
    for (Text* target : settingsItems(form, savedFrom, savedTo)) {
        complete = reader.readText(*target);
        if (!complete) break;
    }
    Text number;
    if (complete && reader.readNumber(number)) readStampCount(form, number, ioErrorFlag);
    if (form.value.empty()) form.value = Text(kFirstRunForm.value);
    return true;
}

std::optional<std::string> SettingsStore::save(const SearchForm& form, int& ioErrorFlag) const {
    ioErrorFlag = 0;
    // Return saves the form at every search, mostly as the file holds it
    // already: such a file is kept, which costs a tenth of replacing it.
    const std::optional<FileFailure> failure = writeWholeFile(file_, settingsLine(form), WhenFolderRefuses::writeInPlace,
                                                                Links::refuse, WhenSame::keep);
    if (!failure) return std::nullopt;
    ioErrorFlag = 1;
    std::error_code unknown;
    return "the search form could not be saved to " + utf8Of(std::filesystem::absolute(file_, unknown)) + ": " +
           failure->reason;
}

}  // namespace dovudir
