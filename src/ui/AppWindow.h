// TAppWindow: the application's own hidden top-level window. It exists before the main
// window, owns it and every box of the program (AppHandle), and carries the application
// title. A dialog owned by it disables only this hidden window, so the main window stays
// usable while the about box or the input box is open (message boxes disable the main
// window as well, see TModalScope).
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
