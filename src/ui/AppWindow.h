// TAppWindow: the application's own hidden top-level window, which carries the application
// title. It is made before the main window and is the main window's owner window (in the
// Win32 sense: the C++ objects live side by side in RunSitelark); the form records its
// handle as AppHandle, so it also owns every box of the program. A dialog owned by it
// disables only this hidden window, so the main window stays usable while the about box or
// the input box is open (message boxes disable the main window as well, see TModalScope).
#pragma once

#include <windows.h>

#include <string>

#include "ui/Window.h"

class TAppWindow : public TCustomWindow {
public:
    // Creates the hidden window. False on failure.
    bool Create(const std::string& title);
    // The application title: the window text of this window (the main window, which
    // stands on the taskbar, bears the same caption).
    void SetTitle(const std::string& title) { SetText(title); }
    std::string Title() const { return Text(); }
    // The window to activate when this hidden one is activated (after a box closes).
    void SetMainWindow(HWND main) { main_ = main; }

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HWND main_ = nullptr;  // not owned
};
