#include "shell/program.h"

#include <utility>

#include "console/console.h"
#include "datafile/damaged_record.h"
#include "files/utf8_path.h"
#include "form/key_loop.h"
#include "search/palette_view.h"
#include "shell/error_advice.h"
#include "shell/error_screen.h"
#include "shell/program_control.h"
#include "shell/startup_form.h"
#include "state/program_state.h"

namespace dovudir {

namespace {

constexpr std::string_view kCopyrightLine = "(c) dovudir-holdet  ";
static_assert(kCopyrightLine.size() == 20, "the form has room for exactly 20 characters");

// The failure policy for opens: a failed open leaves the file closed and
// raises ioErrorFlag, which the caller tests.
void openDataFile(ProgramState& state, DataFile::Mode mode) {
    const FileOutcome opened = state.dataFile.open(state.dataFilePath(), mode);
    if (opened) return;
    state.ioErrorFlag = 1;
    if (!opened.failure->missing) state.errorReason = opened.failure->reason;
}

// The screen has room only for the file's name; the line said once the
// terminal is back also says where it was looked for, and how to go on.
[[noreturn]] void showNotFound(ProgramState& state, Console& console, std::string_view message) {
    std::error_code unknown;
    state.errorFolder = std::filesystem::absolute(state.workDir, unknown);
    // A file that is there but cannot be opened is not called missing.
    if (!state.errorReason.empty())
        state.errorReport = "Error 1: " + utf8Of(state.errorFolder / "RMO-304.DAT") +
                            " is there but cannot be opened: " + state.errorReason;
    else if (message.starts_with("  Error 1"))
        state.errorAdvice = demoDataAdvice();
    showDataFileError(state, console, message);
}

// The file is there: only the open for writing failed, which the screen
// still calls "not found".
[[noreturn]] void showNotWritable(ProgramState& state, Console& console, std::string_view message) {
    std::error_code unknown;
    state.errorFolder = std::filesystem::absolute(state.workDir, unknown);
    state.errorReport = notWritableReport(state.errorFolder);
    showDataFileError(state, console, message);
}

}  // namespace

void runProgram(ProgramState& state, Console& console) {
    state.titleLine = Text(kVersionText);
    state.copyrightLine = Text(kCopyrightLine);

    resetStampRows(state.form);
    placeCursorOnValueField(state.cursor);

    // The read-only open is the one that notices a missing file: the
    // read-write open below would be allowed to create it, ours never does.
    state.ioErrorFlag = 0;
    openDataFile(state, DataFile::Mode::readOnly);
    if (state.ioErrorFlag == 1) showNotFound(state, console, "  Error 1: Data-file RMO-304.DAT not found  ");

    state.dataFile.close();
    state.ioErrorFlag = 0;
    openDataFile(state, DataFile::Mode::readWrite);
    if (state.ioErrorFlag == 1) showNotWritable(state, console, "  Error 2: Data-file RMO-304.DAT not found  ");

    setProgramPalette(console.screen());
    console.screen().showCursor(false);
    state.results.foundCount = -1;

    ShellControl control(state, console, SettingsStore(state.settingsPath()));
    loadStartupForm(state, console, control.settings());
    openMainScreen(state, console.screen());
    runKeyLoop(state, console, control);
}

ProgramDriver::ProgramDriver(Console& console, std::filesystem::path workDir)
    : console_(console), workDir_(std::move(workDir)) {}

ProgramDriver::~ProgramDriver() = default;

const ProgramState& ProgramDriver::beginRun() {
    state_.reset();  // the old run's files are closed before the new one opens them
    state_ = std::make_unique<ProgramState>(workDir_);
    state_->unsavedForm = std::exchange(unsavedForm_, std::nullopt);
    state_->unsavedNote = std::exchange(unsavedNote_, std::string());
    state_->stopSignal = console_.stopFlag();
    return *state_;
}

std::optional<ProgramEnd> ProgramDriver::run() {
    ProgramState& state = *state_;
    try {
        // Any read of the data file may meet a damaged record; the screen
        // that says so ends the program like the other errors.
        try {
            runProgram(state, console_);
        } catch (const DamagedRecord& damaged) {
            showDamagedFileScreen(state, console_, damaged);
        } catch (const LoadingStopped& stopped) {
            // A signal that came during a long printing ends the run as one
            // that comes while a key is awaited.
            throw ConsoleEnded{128 + stopped.signal, stopped.signal};
        }
    } catch (ProgramRestart& restart) {
        unsavedForm_ = std::move(restart.unsavedForm);
        unsavedNote_ = state.unsavedNote;
        return std::nullopt;
    } catch (const ProgramExit& exit) {
        return ProgramEnd{exit.status, 0, state.errorLine, state.errorFolder, state.errorReport, state.errorAdvice,
                          state.unsavedNote};
    } catch (const ConsoleEnded& ended) {
        // Ctrl-C, SIGTERM or a closed window on the form keep the form as
        // Esc would; elsewhere the file stays as it is.
        if (state.saveFormOnSignal) saveFormOrNote(state, SettingsStore(state.settingsPath()), state.form);
        return ProgramEnd{ended.status, ended.signal, state.errorLine, state.errorFolder, state.errorReport,
                          state.errorAdvice, state.unsavedNote};
    }
}

ProgramEnd runDovudir(Console& console, const std::filesystem::path& workDir) {
    ProgramDriver driver(console, workDir);
    for (;;) {
        driver.beginRun();
        if (std::optional<ProgramEnd> end = driver.run()) return *end;
    }
}

}  // namespace dovudir
