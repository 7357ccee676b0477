#pragma once
// The search form's screen: fixed parts, the swatch and count line, fields.

#include "text/cp865.h"

namespace dovudir {

class Screen;
struct SearchForm;

// The whole form screen afresh, as it stands for "Incl." and no results
// list, with the title block's two lines.
void drawMainScreen(Screen& screen, const Text& titleLine, const Text& copyrightLine);
void drawFormTop(Screen& screen, const SearchForm& form);
void drawFormFields(Screen& screen, const SearchForm& form);
// The § legend's word: "Incl." or "Excl." as the form has it.
void drawUnknownOvalsMark(Screen& screen, const SearchForm& form);

}  // namespace dovudir
