#pragma once
// The search form's screen: fixed parts, the swatch and count line, fields.

namespace dovudir {

class Screen;
struct ProgramState;
struct SearchForm;

// The whole form screen afresh: it shows "Incl." and no results list.
void drawMainScreen(Screen& screen, ProgramState& state);
void drawFormTop(Screen& screen, const SearchForm& form);
void drawFormFields(Screen& screen, const SearchForm& form);

}  // namespace dovudir
