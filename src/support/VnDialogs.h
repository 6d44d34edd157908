// The modal boxes of the program: the one-line input box (template 1001) and the about box
// (template 2001). Windows only.
#pragma once

#include <windows.h>

#include <string>

// Caption of every input box; "Please Type a Value" when empty at the moment a box opens.
extern std::string InputTitle;
// The program's own module, where the dialog templates live; taken when the program starts.
extern HINSTANCE ModuleHandle;

// Takes the module handle (call once at program start).
void VnDialogsInit();

// Shows the input box with `prompt` and `value` (selected) as its initial text, owned by
// AppHandle. OK: true and `value` becomes the text typed (maybe empty). Cancel, Escape,
// the close box, or a box that cannot be shown: false, `value` unchanged.
bool AskValue(const std::string& prompt, std::string& value);

// Shows the about box with `title`, owned by AppHandle; returns when it has closed.
void ShowAboutBox(const std::string& title);
