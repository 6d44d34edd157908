// Putting text on the clipboard.
// https://learn.microsoft.com/windows/win32/dataxchg/using-the-clipboard
#pragma once

#include <windows.h>

#include <string>

// Replaces the clipboard's content with the UTF-8 `text` as CF_UNICODETEXT (the system
// offers CF_TEXT from it too), the clipboard owned by `owner`. False when the clipboard
// could not be opened or filled.
bool SetClipboardText(HWND owner, const std::string& text);
