// Putting text on the clipboard.
// https://learn.microsoft.com/windows/win32/dataxchg/using-the-clipboard
#pragma once

#include <windows.h>

#include <string>

// Replaces the clipboard's content with `text` as CF_TEXT (ANSI code page), the clipboard
// owned by `owner`. False when the clipboard could not be opened or filled.
bool SetClipboardText(HWND owner, const std::string& text);
