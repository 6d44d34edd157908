// Test helpers for the list's context menu: real mouse input, a driver that acts on a popup
// menu from inside its modal loop, the clipboard's text, and a pump with a bound.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "FormHost.h"

namespace menutest {

// One item of a popup menu as the user sees it.
struct TMenuItem {
    std::string caption;  // "" for a separator
    bool separator = false;
    bool grayed = false;
    bool isDefault = false;
};

// The items of `menu`, in order.
std::vector<TMenuItem> ReadMenu(HMENU menu);

// Runs steps on the popup menus of this thread while their modal loop runs. A thread timer
// looks for a visible popup menu window; once found, each tick runs the next step with the
// menu's handle; when the steps are used up, each further menu is closed with Escape.
// Counts the menus it saw. Create the driver, then open the menu.
class TMenuDriver {
public:
    using TStep = std::function<void(HMENU menu)>;
    explicit TMenuDriver(std::vector<TStep> steps);
    ~TMenuDriver();
    TMenuDriver(const TMenuDriver&) = delete;
    TMenuDriver& operator=(const TMenuDriver&) = delete;

    int MenusSeen() const { return menusSeen_; }
    // True when a menu ignored its Escape keys and had to be closed by force, so that a
    // broken build fails instead of hanging.
    bool ForcedClose() const { return forcedClose_; }
    // The items of the first menu seen.
    const std::vector<TMenuItem>& FirstItems() const { return firstItems_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    std::vector<TStep> steps_;
    size_t next_ = 0;
    HWND current_ = nullptr;
    int menusSeen_ = 0;
    int ticksOnMenu_ = 0;  // ticks in a row that found a menu open
    bool forcedClose_ = false;
    std::vector<TMenuItem> firstItems_;
    UINT_PTR timer_ = 0;
};

// A step that records nothing and presses Escape (closes the menu without a choice).
TMenuDriver::TStep PressEscape();
// A step that clicks the item at `position` with the mouse.
TMenuDriver::TStep ClickItem(int position);

// Moves the mouse to a screen point and clicks the right or left button, through SendInput.
void ClickAt(POINT screen, bool right);
// Moves the mouse to a screen point through SendInput, without a click.
void MoveMouseTo(POINT screen);
// Right-clicks the middle of row `row` of the list box `list`.
void RightClickRow(HWND list, RECT rowRect);

// Presses keys in order and releases them in reverse through SendInput, without pumping.
void SendKeys(const std::vector<WORD>& keys);

// The clipboard's CF_TEXT content ("" when there is none).
std::string ClipboardText();
// Puts `text` on the clipboard, so a test can see that it was replaced.
void SetClipboard(const std::string& text);

// A message box as a test saw it.
struct TBoxSeen {
    bool shown = false;
    std::string caption;
    std::string text;
};

// Answers the message boxes owned by `owner` that open while it lives, one after another,
// with `answers` in order (a box beyond them is answered with IDCANCEL), recording each.
class TBoxAnswerer {
public:
    TBoxAnswerer(HWND owner, std::vector<int> answers);
    ~TBoxAnswerer();
    TBoxAnswerer(const TBoxAnswerer&) = delete;
    TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;
    const std::vector<TBoxSeen>& Seen() const { return seen_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    HWND owner_;
    std::vector<int> answers_;
    std::vector<TBoxSeen> seen_;
    HWND answered_ = nullptr;  // the box answered last, until it has gone
    UINT_PTR timer_ = 0;
};

using formtest::PumpUntil;

}  // namespace menutest
