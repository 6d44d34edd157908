// What the user reads about a row besides its text: the tooltip over it (read from the
// tooltip control once the real mouse rests on the row) and Copy all (by its real keys).
#pragma once

#include <string>

#include "FormAccess.h"

namespace formtest {

// The text the form's row tooltip holds for the list now.
std::string TipText(TFormAccess& form);
// Moves the real mouse over the middle of `row` (`dy` below its top: -1, half way down);
// false when the list never saw it.
bool HoverRow(TFormAccess& form, int row, int dy = -1);
// Presses Ctrl+Shift+C and returns what landed on the clipboard.
std::string CopyAllByKeys();

}  // namespace formtest
