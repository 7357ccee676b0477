#pragma once
// The help page: what the form's rows accept and which keys do what.

namespace dovudir {

class Console;

// Shows the page until a key is pressed and puts the form's palette back;
// the caller redraws what belongs under it.
void showInfoScreen(Console& console);

}  // namespace dovudir
