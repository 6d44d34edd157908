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
// AppHandle (the main window stays usable meanwhile). OK: true and `value` becomes the text typed
// (maybe empty). Cancel, Escape, the close box, or a box that cannot be shown: false, `value`
// unchanged.
bool AskValue(const std::string& prompt, std::string& value);

// Dialog procedure of the input box. Its creation parameter is the init block: the prompt,
// a NUL, the initial value and a NUL. It ends the dialog with 0 (Cancel, Escape, close
// box) or with a buffer from `std::make_unique<char[]>` holding the entered text and its
// NUL, whose ownership passes to the caller of DialogBoxParamW.
INT_PTR CALLBACK InputDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the about box with `title`, owned by AppHandle; returns when it has closed.
// `above` (the main window), when given, stays usable but never rises above the box while
// it is open (TKeepAbove). A box that cannot be created is ignored.
void ShowAboutBox(const std::string& title, HWND above = nullptr);

// Opens the user's guide, "Readme.txt" beside the executable, through the shell
// (ShellOpenHook); the shell's answer is not examined. The about box's icon and F1 in the
// main window open it.
void OpenReadme();

// Dialog procedure of the about box; its creation parameter is the box's own state,
// handed over by ShowAboutBox.
INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The shell call behind the about box's links: ShellOpen unless a test has put a recorder
// in its place.
using TShellOpenFn = HINSTANCE (*)(const std::string& document, const std::string& parameters,
                                   const std::string& directory, int showCmd);
extern TShellOpenFn ShellOpenHook;
