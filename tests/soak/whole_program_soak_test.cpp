// Random keys through the whole program on the demonstration data, checked after every key: the
// fields hold texts their entry rules allow, the cursor stays in bounds, the form's stamp-count
// squares and the list's lines are in the colours their state asks for, and the settings file on
// disk always reads back as a form.
//   DOVUDIR_SOAK_KEYS=1000000 DOVUDIR_SOAK_SEED=7 build/tests/dovudir_tests --gtest_filter='Soak*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "support/scripted_console.h"
#include "shell/program.h"
#include "state/program_state.h"
#include "support/settings_helpers.h"
#include "support/settings_shape.h"
#include "support/temp_dir.h"

namespace dovudir::test {
namespace {

// Enough for CI to finish in seconds; a million by hand.
constexpr long kDefaultKeys = 30000;
constexpr unsigned long kDefaultSeed = 20261221;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

struct WeightedKeys {
    int weight;
    std::vector<Key> keys;  // one of them, at random
};

std::vector<Key> characters(std::string_view chars) {
    std::vector<Key> keys;
    for (char c : chars) keys.push_back(keys::character(c));
    return keys;
}

// Every extended key there is: byte 0 and any scan code, Alt-G's 34 (a quotation mark) among them.
std::vector<Key> everyExtendedKey() {
    std::vector<Key> keys;
    for (int code = 1; code <= 255; ++code) keys.push_back(keys::extended(code));
    return keys;
}

// Weighted towards the keys the screens act on; Return, which searches, and the keys that leave a
// screen come rarely enough that a session moves about before it ends.
const std::vector<WeightedKeys> kKeyTable = {
    {40, {keys::up, keys::down, keys::left, keys::right}},
    {12, {keys::home, keys::end, keys::pageUp, keys::pageDown}},
    {8, {keys::insert, keys::del}},
    {8, {keys::backspace}},
    {4, {keys::f1, keys::f2, keys::f3}},
    {3, {keys::tab, keys::shiftTab}},
    {20, characters("0123456789")},
    {16, characters("ROTUABDnNcsh\x9b")},        // orientations, sheets, RM letters, value letters, ø
    {8, characters(".*-\x15/\"+?,")},            // the marks and the keys grouped with them
    {6, everyExtendedKey()},                      // each scan code a few hundred times a session
    {2, {keys::enter}},
    {1, {keys::altI, keys::altS}},
    {1, {keys::esc}},
};

class SoakConsole : public Console {
public:
    SoakConsole(unsigned long seed, long keys, std::filesystem::path dir)
        : rng_(seed), keysLeft_(keys), dir_(std::move(dir)) {
        for (const WeightedKeys& row : kKeyTable) totalWeight_ += row.weight;
        totalWeight_ += 2;  // any other byte or extended key
    }

    void watch(const ProgramState& state) { state_ = &state; }
    long keysSent() const { return sent_; }
    long formChecks() const { return formChecks_; }
    const std::optional<std::string>& fault() const { return fault_; }

    void present() override {}
    bool keyWaiting() override { return true; }
    void beep() override {}

    Key readKey() override {
        check();
        if (fault_ || keysLeft_ <= 0) throw ScriptEnded{};
        --keysLeft_;
        ++sent_;
        const Key key = randomKey();
        recent_.push_back(key);
        if (recent_.size() > 40) recent_.pop_front();
        return key;
    }

private:
    Key randomKey() {
        int pick = std::uniform_int_distribution<int>(0, totalWeight_ - 1)(rng_);
        for (const WeightedKeys& row : kKeyTable) {
            if (pick < row.weight) return row.keys[std::uniform_int_distribution<std::size_t>(0, row.keys.size() - 1)(rng_)];
            pick -= row.weight;
        }
        const int byte = std::uniform_int_distribution<int>(0, 255)(rng_);
        return byte == 0 ? keys::extended(std::uniform_int_distribution<int>(1, 133)(rng_))
                         : keys::character(static_cast<char>(byte));
    }

    void fail(const std::string& what) {
        if (fault_) return;
        std::string keys;
        for (Key key : recent_) keys += (key.isExtended() ? "0:" : "") + std::to_string(key.code) + " ";
        fault_ = what + " after key " + std::to_string(sent_) + "; the last keys (bytes): " + keys;
        if (state_) {
            const FormCursor& c = state_->cursor;
            *fault_ += "\nform cursor " + std::to_string(c.cursorCol) + ", " + std::to_string(c.cursorRow) +
                       ", edit buffer \"" + cp865ToUtf8(c.editBuffer) + "\"";
        }
        for (int row = 1; row <= Screen::kRows; ++row) *fault_ += "\n|" + cp865ToUtf8(screen().rowText(row)) + "|";
    }

    void check() {
        checkScreen();
        if (state_) {
            checkCursor(state_->cursor);
            if (formShown()) {
                ++formChecks_;
                checkFields(state_->form);
                checkColours(*state_);
            }
        }
        checkSettingsFile();
    }

    void checkScreen() {
        const Screen& s = screen();
        if (s.cursorVisible() && (s.cursorRow() < 1 || s.cursorRow() > Screen::kRows || s.cursorCol() < 1 ||
                                  s.cursorCol() > Screen::kCols))
            fail("text cursor at " + std::to_string(s.cursorRow()) + ", " + std::to_string(s.cursorCol()));
    }

    // Left from the list goes back to where the last Right or Return was pressed, which may be a row
    // without a field (row 1 column 1, or row 3 after Return on the third list line); typing there
    // changes nothing and the next movement key leaves it. The rows stay within the form's.
    void checkCursor(const FormCursor& c) {
        const bool formRow = c.cursorRow >= 1 && c.cursorRow <= 8;
        const bool listRow = c.cursorRow >= 1 && c.cursorRow <= 23;
        if (c.cursorCol < 1 || c.cursorCol > 4 || (c.cursorCol < 4 ? !formRow : !listRow))
            fail("form cursor at column " + std::to_string(c.cursorCol) + ", row " + std::to_string(c.cursorRow));
    }

    // The key loop waits with its marker beside the current field and the title at the foot.
    bool formShown() const {
        const Screen& s = screen();
        const FormCursor& c = state_->cursor;
        if (c.markerRow < 1 || c.markerRow > Screen::kRows || c.markerCol < 1 || c.markerCol > Screen::kCols) return false;
        return s.at(c.markerRow, c.markerCol).ch == 16 && s.rowText(23).find("DOVUDIR Version 3.04") != Text::npos;
    }

    void checkColour(int row, int col, int fg, const char* what) {
        const Cell& cell = screen().at(row, col);
        if (cell.fg != fg || cell.bg != 7)
            fail(std::string(what) + " at row " + std::to_string(row) + ", column " + std::to_string(col) + " in colour " +
                 std::to_string(cell.fg) + " on " + std::to_string(cell.bg) + ", not " + std::to_string(fg) + " on 7");
    }

    // The screen stores any colour it is given, so only colours that follow from the state can
    // show a wrong one: the chosen stamp count's squares, and per list line its toning, its first
    // orientation glyph and the columns of a second stamp, hidden for single stamps.
    void checkColours(const ProgramState& state) {
        struct Squares { int count, from, to; };
        for (const Squares& squares : {Squares{1, 6, 6}, Squares{2, 12, 13}, Squares{3, 19, 21}})
            for (int col = squares.from; col <= squares.to; ++col)
                checkColour(11, col, state.form.stampCount == squares.count ? 5 : 3, "stamp-count square");
        const ResultState& results = state.results;
        for (int r = 1; r <= 23; ++r) {
            const int n = results.listTop + r;
            if (n > results.listedCount || n >= static_cast<int>(results.resultLines.size())) return;
            const Text& line = results.resultLines[static_cast<std::size_t>(n)];
            if (line.size() < 23) continue;
            const bool toned = results.entryNormal[static_cast<std::size_t>(n)] == 0;
            const int plain = toned ? 3 : 1;
            const char o = line[15];
            checkColour(r + 1, 27, plain, "list label");
            checkColour(r + 1, 42, toned ? 3 : o == 'T' ? 9 : (o == 'O' || o == 'U') ? 4 : 1, "orientation glyph");
            checkColour(r + 1, 49, state.search.listStampCount < 2 ? 7 : plain, "second stamp's RM");
        }
    }

    void checkFields(const SearchForm& form) {
        auto noLower = [](const Text& t) {
            for (char c : t)
                if (c >= 'a' && c <= 'z') return false;
            return true;
        };
        auto noUpper = [](const Text& t) {
            for (char c : t)
                if (c >= 'A' && c <= 'Z') return false;
            return true;
        };
        auto oneOf = [](const Text& t, std::initializer_list<std::string_view> allowed) {
            for (std::string_view a : allowed)
                if (t == a) return true;
            return false;
        };
        if (form.value.size() > 4 || !noUpper(form.value)) return fail("value \"" + form.value + "\"");
        for (const Text* range : {&form.printingFrom, &form.printingTo})
            if (range->size() > 3 || !noUpper(*range)) return fail("printing \"" + *range + "\"");
        if (form.stampCount < 1 || form.stampCount > 3) return fail("stamp count " + std::to_string(form.stampCount));
        if (form.includeUnknownOvals != 0 && form.includeUnknownOvals != 1) return fail("unknown-oval switch");
        for (const StampRow& stamp : form.stamps) {
            if (!oneOf(stamp.pos, {"\xfa", "\x9b", "n", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "11", "12"}))
                return fail("pos \"" + stamp.pos + "\"");
            if (!oneOf(stamp.frameOrientation, {"\xfa", "R", "O", "T", "U"}))
                return fail("orientation \"" + stamp.frameOrientation + "\"");
            if (stamp.frameType.size() > 2 || (!noLower(stamp.frameType) && stamp.frameType != "3h"))
                return fail("RM \"" + stamp.frameType + "\"");
            if (stamp.ovalType.size() > 2 || !noLower(stamp.ovalType)) return fail("OM \"" + stamp.ovalType + "\"");
            if (stamp.ofCode.size() > 6 || !noLower(stamp.ofCode)) return fail("OF \"" + stamp.ofCode + "\"");
        }
    }

    // Whenever the file changes it must be a whole line that reads back as a form, and no
    // half-written file may lie beside it.
    void checkSettingsFile() {
        const std::filesystem::path path = dir_ / "RMO-304.CFG";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;
        const auto written = std::filesystem::last_write_time(path, ec);
        const auto size = std::filesystem::file_size(path, ec);
        if (written == lastWrite_ && size == lastSize_) return;
        lastWrite_ = written;
        lastSize_ = size;
        std::ifstream in(path, std::ios::binary);
        const std::string line(std::istreambuf_iterator<char>(in), {});
        if (!isWrittenSettingsLine(line)) return fail("settings file out of shape: " + line);
        ProgramState reader(dir_);
        if (!test::readSettingsFile(reader) || reader.ioErrorFlag != 0) return fail("settings file does not read back");
        // The form read back is saved as the very same line: what was saved reads back as itself.
        reader.form.printingFrom = reader.savedPrintingFrom;
        reader.form.printingTo = reader.savedPrintingTo;
        SettingsStore(scratch_.path() / "RMO-304.CFG").save(reader.form, reader.ioErrorFlag);
        if (scratch_.read("RMO-304.CFG") != line) return fail("settings file reads back as another form: " + line);
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename() != "RMO-304.CFG" && entry.path().filename() != "RMO-304.DAT")
                return fail("stray file " + entry.path().filename().string());
    }

    std::mt19937_64 rng_;
    long keysLeft_;
    long sent_ = 0;
    long formChecks_ = 0;  // keys read with the form on screen
    int totalWeight_ = 0;
    std::filesystem::path dir_;
    TempDir scratch_;  // where the form read back is saved again
    const ProgramState* state_ = nullptr;
    std::deque<Key> recent_;
    std::optional<std::string> fault_;
    std::filesystem::file_time_type lastWrite_{};
    std::uintmax_t lastSize_ = 0;
};

TEST(Soak, RandomKeysThroughTheWholeProgram) {
    const long keys = envNumber("DOVUDIR_SOAK_KEYS", kDefaultKeys);
    const auto seed = static_cast<unsigned long>(envNumber("DOVUDIR_SOAK_SEED", static_cast<long>(kDefaultSeed)));
    TempDir dir;
    std::filesystem::copy_file(DOVUDIR_BUILD_DIR "/demo/RMO-304.DAT", dir / "RMO-304.DAT");
    SoakConsole console(seed, keys, dir.path());
    // Esc ends a session; the next one starts on what it saved.
    while (console.keysSent() < keys && !console.fault()) {
        // The program's own restart loop, watching each fresh state.
        try {
            ProgramDriver driver(console, dir.path());
            for (;;) {
                console.watch(driver.beginRun());
                if (driver.run()) break;
            }
        } catch (const ScriptEnded&) {
            break;
        }
    }
    EXPECT_FALSE(console.fault()) << *console.fault() << " (seed " << seed << ")";
    std::printf("soak: %ld keys (%ld read on the form), seed %lu\n", console.keysSent(), console.formChecks(), seed);
}

}  // namespace
}  // namespace dovudir::test
