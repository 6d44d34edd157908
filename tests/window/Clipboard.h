// The clipboard's text, read and set, for the tests of the copy commands.
#pragma once

#include <string>

namespace formtest {

// The clipboard's CF_TEXT content ("" when there is none).
std::string ClipboardText();
// Puts `text` on the clipboard, so a test can see that it was replaced.
void SetClipboard(const std::string& text);

}  // namespace formtest
