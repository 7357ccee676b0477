#include "form/key_loop.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "form/field_entry.h"
#include "form/field_rules.h"
#include "form/form_field.h"
#include "form/form_screen.h"
#include "form/form_search.h"
#include "info/info_screen.h"
#include "schema/schema_viewer.h"
#include "search/palette_view.h"
#include "search/results_list_view.h"
#include "search/search_progress.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "state/run_control.h"

namespace dovudir {

namespace {

constexpr char kSectionKey = 21;  // §

bool inList(const FormCursor& cursor) { return cursor.cursorCol == kListCol; }

// What a key's action may use: the whole state, the console it draws on
// and reads from, and the shell behind it.
struct LoopContext {
    ProgramState& state;
    Console& console;
    RunControl& control;
};

// ---- Dispatch ---------------------------------------------------------

void clearPending(ProgramState& state) { state.cursor.editBuffer.clear(); }

void moveUp(ProgramState& state) {
    FormCursor& c = state.cursor;
    --c.cursorRow;
    clearPending(state);
    if (c.cursorCol < kListCol && c.cursorRow == 3) c.cursorRow = 2;  // row 3 holds no field
    if (c.cursorCol == kListCol && c.cursorRow == 0) --state.results.listTop;
}

void moveDown(ProgramState& state) {
    FormCursor& c = state.cursor;
    ++c.cursorRow;
    clearPending(state);
    if (c.cursorCol < kListCol && c.cursorRow == 3) c.cursorRow = 4;
    if (c.cursorCol == kListCol && c.cursorRow > 23) ++state.results.listTop;
}

void moveLeft(ProgramState& state) {
    FormCursor& c = state.cursor;
    if (c.cursorCol < kListCol) --c.cursorCol;
    if (c.cursorCol == kListCol) {
        c.cursorCol = c.returnCol;
        c.cursorRow = c.returnRow;
    }
    clearPending(state);
}

void moveRight(ProgramState& state) {
    FormCursor& c = state.cursor;
    const int stampCount = state.form.stampCount;
    ++c.cursorCol;
    clearPending(state);
    // Right past the last field of a row goes into the results list.
    if (c.cursorRow == 1) c.cursorCol = kListCol;
    if (c.cursorRow > 3 && stampCount == 1 && c.cursorCol == 2) c.cursorCol = kListCol;
    if (c.cursorRow > 3 && stampCount == 2 && c.cursorCol == 3) c.cursorCol = kListCol;
    c.returnCol = c.cursorCol;
    c.returnRow = c.cursorRow;
    if (c.returnCol > 3) c.returnCol = 3;
}

// Home and End: in the form both go to stamp 1's Pos; in the list to the
// given line and scroll position.
void jumpTo(ProgramState& state, int listRow, int listTop) {
    FormCursor& c = state.cursor;
    if (c.cursorCol < kListCol) {
        c.cursorRow = 4;
        c.cursorCol = 1;
    } else {
        c.cursorRow = listRow;
        state.results.listTop = listTop;
    }
    clearPending(state);
}

void moveHome(ProgramState& state) { jumpTo(state, 0, 0); }
// The clamping rules bring both to the last page's first line.
void moveEnd(ProgramState& state) { jumpTo(state, 999, 999); }

void pageUp(ProgramState& state) {
    state.cursor.cursorCol = kListCol;
    state.results.listTop -= 20;
    clearPending(state);
}

void pageDown(ProgramState& state) {
    state.cursor.cursorCol = kListCol;
    state.results.listTop += 20;
    clearPending(state);
}

void markEntry(ProgramState& state, bool normal) {
    FormCursor& c = state.cursor;
    if (!inList(c)) return;
    const int entry = c.cursorRow + state.results.listTop;
    if (entry >= 0 && entry < static_cast<int>(state.results.entryNormal.size()))
        state.results.entryNormal[static_cast<std::size_t>(entry)] = normal;
    ++c.cursorRow;
}

void restoreEntry(ProgramState& state) { markEntry(state, true); }
void toneDownEntry(ProgramState& state) { markEntry(state, false); }

void quit(LoopContext& context) { context.control.quit(); }

// Backspace takes back the last character of the field's current text; the
// field itself changes only when the shortened text is applied.
void takeBack(ProgramState& state) {
    FormCursor& c = state.cursor;
    const std::optional<FormField> field = fieldAt(c.cursorRow, c.cursorCol);
    // On the Pos row it erases all three positions.
    Text current = field && field->kind != FieldKind::pos ? fieldText(state.form, *field) : Text(kEmptyMark);
    if (current.size() == 1) current = kEmptyMark;
    else if (current.size() > 1) current.pop_back();
    c.editBuffer = current;
}

void resetStamps(ProgramState& state) {
    resetStampRows(state.form);
    clearPending(state);
    state.cursor.cursorCol = 1;
    state.cursor.cursorRow = 6;  // RM of stamp 1
}

void startSearch(LoopContext& context) {
    ProgramState& state = context.state;
    FormCursor& c = state.cursor;
    if (!state.catalogue.valueKnown) {
        context.console.beep();
        c.cursorRow = 1;
        c.cursorCol = 2;
        clearPending(state);
        return;
    }
    snapPrintingRange(state.form);
    c.returnCol = c.cursorCol;
    c.returnRow = c.cursorRow;
    if (c.returnCol > 3) c.returnCol = 1;
    searchOnConsole(state, context.console);
    context.control.saveForm(state.form, state.ioErrorFlag);
    if (state.results.listedCount > 0) {
        c.cursorCol = kListCol;
        c.cursorRow = 1;
    }
    clearPending(state);
}

void toggleUnknownOvals(ProgramState& state) { state.form.includeUnknownOvals = !state.form.includeUnknownOvals; }

// Choosing a stamp count: positions that would put a stamp beyond column 10
// are emptied, and a cursor in the list comes back to the Pos row.
void chooseStampCount(ProgramState& state, int count) {
    SearchForm& form = state.form;
    form.stampCount = count;
    const Text& first = form.stamps[0].pos;
    const bool tooFarRight = (count == 2 && first == "0") || (count == 3 && (first == "9" || first == "0"));
    if (tooFarRight)
        for (StampRow& stamp : form.stamps) stamp.pos = kEmptyMark;
    if (inList(state.cursor)) {
        state.cursor.cursorCol = 1;
        state.cursor.cursorRow = 4;
    }
}

void singleStamp(ProgramState& state) { chooseStampCount(state, 1); }
void pairOfStamps(ProgramState& state) { chooseStampCount(state, 2); }
void stripOfThree(ProgramState& state) { chooseStampCount(state, 3); }

void doNothing(ProgramState&) {}

void showInfo(LoopContext& context) { showInfoScreen(context.console); }
void showSchemas(LoopContext& context) { runSchemaViewer(context.state, context.console, context.control); }

void typeDotKey(ProgramState& state) { typeDot(state.cursor); }

// What a key adds to the edit buffer: its character; an extended key adds
// byte 0 and its scan code, which the entry rules judge like typed text.
Text typedText(Key key) {
    if (key.isCharacter()) return Text(1, key.character());
    return Text{'\0', static_cast<char>(key.scanCode())};
}

void typeText(ProgramState& state, Key key) { typeIntoBuffer(state.cursor, typedText(key)); }

// Most actions need the state alone.
template <void (*act)(ProgramState&)>
void onState(LoopContext& context) {
    act(context.state);
}

// What must be drawn once a key's action has changed the records, besides
// what every turn draws.
enum class AfterKey { nothing, unknownOvalsMark, mainScreen };

struct KeyAction {
    Key key;
    void (*act)(LoopContext&);
    AfterKey after = AfterKey::nothing;
};

constexpr KeyAction kDispatchTable[] = {
    {keys::up, onState<moveUp>},
    {keys::down, onState<moveDown>},
    {keys::left, onState<moveLeft>},
    {keys::right, onState<moveRight>},
    {keys::home, onState<moveHome>},
    {keys::end, onState<moveEnd>},
    {keys::pageUp, onState<pageUp>},
    {keys::pageDown, onState<pageDown>},
    {keys::insert, onState<restoreEntry>},
    {keys::del, onState<toneDownEntry>},
    {keys::esc, quit},
    {keys::backspace, onState<takeBack>},
    {keys::tab, onState<resetStamps>},
    {keys::shiftTab, onState<resetStamps>},
    {keys::enter, startSearch},
    {keys::character(kSectionKey), onState<toggleUnknownOvals>, AfterKey::unknownOvalsMark},
    {keys::f1, onState<singleStamp>},
    {keys::f2, onState<pairOfStamps>},
    {keys::f3, onState<stripOfThree>},
    {keys::character(' '), onState<doNothing>},
    {keys::altI, showInfo, AfterKey::mainScreen},
    {keys::altS, showSchemas},
    {keys::character('.'), onState<typeDotKey>},
};

AfterKey dispatchKey(LoopContext& context, Key key) {
    for (const KeyAction& action : kDispatchTable) {
        if (action.key == key) {
            action.act(context);
            return action.after;
        }
    }
    typeText(context.state, key);
    return AfterKey::nothing;
}

void drawAfterKey(AfterKey after, ProgramState& state, Screen& screen) {
    switch (after) {
        case AfterKey::nothing: break;
        case AfterKey::unknownOvalsMark: drawUnknownOvalsMark(screen, state.form); break;
        case AfterKey::mainScreen: openMainScreen(state, screen); break;
    }
}

// A refusal beeps; a value entered brings its colours.
void showEntryOutcome(const FieldEntryOutcome& outcome, Console& console) {
    if (outcome.refused) console.beep();
    showValueColours(console.screen(), outcome.colours);
}

// ---- Clamping ---------------------------------------------------------

using ClampRule = void (*)(FormCursor&, ResultState&, int stampCount);

// Applied in this order after every key. The list bound (sixth) uses listTop
// as the key left it, before listTop itself is bounded.
constexpr std::array<ClampRule, 12> kClampRules = {
    [](FormCursor& c, ResultState&, int) { if (c.cursorCol < 1) c.cursorCol = 1; },
    [](FormCursor& c, ResultState&, int n) { if (c.cursorCol == 3 && n < 3 && c.cursorRow > 3) c.cursorCol = 2; },
    [](FormCursor& c, ResultState&, int n) { if (c.cursorCol == 2 && n < 2 && c.cursorRow > 3) c.cursorCol = 1; },
    [](FormCursor& c, ResultState&, int) { if (c.cursorCol < 4 && c.cursorRow > 8) c.cursorRow = 8; },
    [](FormCursor& c, ResultState&, int) { if (c.cursorCol > 4) c.cursorCol = 4; },
    [](FormCursor& c, ResultState& r, int) {
        // The cursor never stands on the list's closing line.
        const int lastRow = r.listedCount - r.listTop - 1;
        if (c.cursorCol == 4 && c.cursorRow > lastRow) c.cursorRow = lastRow;
    },
    [](FormCursor& c, ResultState&, int) { if (c.cursorRow == 1 && c.cursorCol < 4) c.cursorCol = 2; },
    [](FormCursor& c, ResultState&, int) { if (c.cursorRow == 2 && c.cursorCol < 2) c.cursorCol = 2; },
    [](FormCursor& c, ResultState&, int) { if (c.cursorRow < 1) c.cursorRow = 1; },
    [](FormCursor& c, ResultState&, int) { if (c.cursorRow > 23) c.cursorRow = 23; },
    [](FormCursor&, ResultState& r, int) { if (r.listTop > r.listedCount - 23) r.listTop = r.listedCount - 23; },
    [](FormCursor&, ResultState& r, int) { if (r.listTop < 0) r.listTop = 0; },
};

void clampCursor(ProgramState& state) {
    for (ClampRule rule : kClampRules) rule(state.cursor, state.results, state.form.stampCount);
}

// ---- Marker -----------------------------------------------------------

// The old marker is wiped before the fields are drawn: a five-character OF
// field reaches into the marker columns and must not lose its last cell.
void eraseMovedMarker(const FormCursor& c, Screen& screen) {
    if (c.markerCol == c.prevMarkerCol && c.markerRow == c.prevMarkerRow) return;
    screen.setColour(1, 7);
    screen.writeAt(c.prevMarkerRow, c.prevMarkerCol, " ");
}

void drawMarker(const FormCursor& c, Screen& screen) {
    screen.showCursor(true);
    screen.setCursorShape(4, 5);
    screen.setColour(1, 7);
    screen.writeAt(c.markerRow, c.markerCol, "►"_cp);
    // Text typed in the results list changes no field and may run on past
    // the screen's edge; the cursor stops at the last column.
    const int afterTyped = c.markerCol + 1 + static_cast<int>(std::min<std::size_t>(c.editBuffer.size(), Screen::kCols));
    screen.placeCursor(c.markerRow, std::min(afterTyped, Screen::kCols));
}

void placeMarker(FormCursor& c) {
    c.markerCol = c.cursorCol == kListCol ? 26 : 5 * c.cursorCol + 3;
    c.markerRow = c.cursorRow + 1;
}

}  // namespace

Key mapKeyGroup(Key key) { return key.isCharacter() ? keys::character(keyGroupOf(key.character())) : key; }

void searchOnConsole(ProgramState& state, Console& console) {
    SearchProgressView progress(consoleDisplay(console), state.form, state.loader, state.search, state.results);
    runFormSearch(state, &progress);
}

void openMainScreen(ProgramState& state, Screen& screen) {
    state.form.includeUnknownOvals = true;
    state.results.listedCount = -1;
    drawMainScreen(screen, state.titleLine, state.copyrightLine);
}

void runKeyLoop(ProgramState& state, Console& console, RunControl& control) {
    LoopContext context{state, console, control};
    FormCursor& cursor = state.cursor;
    Screen& screen = console.screen();
    state.saveFormOnSignal = true;
    for (;;) {
        eraseMovedMarker(cursor, screen);
        drawFormTop(screen, state.form);
        drawFormFields(screen, state.form);
        drawResultsList(screen, state.results, state.search.listStampCount, state.loader.searching);
        drawMarker(cursor, screen);
        cursor.prevMarkerCol = cursor.markerCol;
        cursor.prevMarkerRow = cursor.markerRow;

        const Key key = mapKeyGroup(console.readKey());
        drawAfterKey(dispatchKey(context, key), state, screen);
        clampCursor(state);
        if (!cursor.editBuffer.empty() && cursor.cursorCol >= 1 && cursor.cursorCol <= 3)
            showEntryOutcome(applyFieldEntry({state.form, cursor, state.catalogue, state.loader}), console);
        placeMarker(cursor);
    }
}

}  // namespace dovudir
