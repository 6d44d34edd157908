// Test helpers for the modal loops of this thread: an owner window standing in for the
// application window, and drivers that act on a message box, a dialog or a popup menu from
// inside its modal loop, each on a thread timer, so the test's own code runs on as the user
// would see it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// A hidden top-level window that becomes AppHandle for the test's lifetime; the previous
// AppHandle comes back afterwards.
class TOwnerWindow {
public:
    TOwnerWindow();
    ~TOwnerWindow();
    TOwnerWindow(const TOwnerWindow&) = delete;
    TOwnerWindow& operator=(const TOwnerWindow&) = delete;
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
    HWND previous_ = nullptr;
};

// A thread timer that calls `tick` every `ms` milliseconds while this thread serves
// messages, modal loops included; it stops with Stop or with the object.
class TTicker {
public:
    TTicker(UINT ms, std::function<void()> tick);
    ~TTicker();
    TTicker(const TTicker&) = delete;
    TTicker& operator=(const TTicker&) = delete;
    void Stop();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    std::function<void()> tick_;
    UINT_PTR id_ = 0;
};

// The message box's text is the static control with this id.
constexpr int kMessageTextId = 0xFFFF;

// A message box as a test saw it.
struct TBoxSeen {
    bool shown = false;
    std::string caption;
    std::string text;
};

// What the message box `box` shows.
TBoxSeen ReadBox(HWND box);

// Runs steps on a box owned by `owner` while the box's modal loop runs on this thread.
// A ticker looks for a visible dialog-class window owned by `owner`; once found, each tick
// runs the next step with the box's handle. Messages that a step posts are handled before
// the next step runs (timer messages come only when the queue is empty). When the box
// vanishes the remaining steps are dropped. Create the driver, then open the box.
// With `answerTheRest` (a button id), once the steps are done or the box has gone, every
// box owned by `owner`, open then or opening later, is answered with it on each tick, so
// that a box nobody expected ends the test instead of hanging it.
class TDialogDriver {
public:
    using TStep = std::function<void(HWND box)>;
    TDialogDriver(HWND owner, std::vector<TStep> steps, int answerTheRest = 0);
    TDialogDriver(const TDialogDriver&) = delete;
    TDialogDriver& operator=(const TDialogDriver&) = delete;

    // Number of steps that ran.
    size_t StepsRun() const { return next_; }
    // The box the steps ran on (null when none appeared).
    HWND Box() const { return box_; }

private:
    void Tick();

    HWND owner_;
    std::vector<TStep> steps_;
    int answerTheRest_;
    size_t next_ = 0;
    HWND box_ = nullptr;
    TTicker ticker_;
};

// Answers the message boxes owned by `owner` that open while it lives, one after another,
// with `answers` in order (a box beyond them is answered with IDCANCEL), recording each.
class TBoxAnswerer {
public:
    TBoxAnswerer(HWND owner, std::vector<int> answers);
    TBoxAnswerer(const TBoxAnswerer&) = delete;
    TBoxAnswerer& operator=(const TBoxAnswerer&) = delete;
    const std::vector<TBoxSeen>& Seen() const { return seen_; }

private:
    void Tick();

    HWND owner_;
    std::vector<int> answers_;
    std::vector<TBoxSeen> seen_;
    HWND answered_ = nullptr;  // the box answered last, until it has gone
    TTicker ticker_;
};

// Runs `action` and serves what it left queued, answering the message boxes owned by
// `owner` that open meanwhile with `answers` as TBoxAnswerer does; returns what each showed.
std::vector<TBoxSeen> WithBoxes(HWND owner, const std::function<void()>& action,
                                std::vector<int> answers);

// One item of a popup menu as the user sees it.
struct TMenuItem {
    std::string caption;  // "" for a separator
    bool separator = false;
    bool grayed = false;
    bool isDefault = false;
    bool checked = false;  // shows a check mark
};

// The items of `menu`, in order.
std::vector<TMenuItem> ReadMenu(HMENU menu);

// Runs steps on the popup menus of this thread while their modal loop runs. A ticker looks
// for a visible popup menu window; once found, each tick runs the next step with the
// menu's handle; when the steps are used up, each further menu is closed with Escape.
// Counts the menus it saw. Create the driver, then open the menu.
class TMenuDriver {
public:
    using TStep = std::function<void(HMENU menu)>;
    explicit TMenuDriver(std::vector<TStep> steps);
    TMenuDriver(const TMenuDriver&) = delete;
    TMenuDriver& operator=(const TMenuDriver&) = delete;

    int MenusSeen() const { return menusSeen_; }
    // True when a menu ignored its Escape keys and had to be closed by force, so that a
    // broken build fails instead of hanging.
    bool ForcedClose() const { return forcedClose_; }
    // The items of the first menu seen.
    const std::vector<TMenuItem>& FirstItems() const { return firstItems_; }

private:
    void Tick();

    std::vector<TStep> steps_;
    size_t next_ = 0;
    HWND current_ = nullptr;
    int menusSeen_ = 0;
    int ticksOnMenu_ = 0;  // ticks in a row that found a menu open
    bool forcedClose_ = false;
    std::vector<TMenuItem> firstItems_;
    TTicker ticker_;
};

// A menu step that presses Escape through the input queue (closes the menu without a
// choice).
TMenuDriver::TStep PressEscape();
// A menu step that clicks the item at `position` with the mouse.
TMenuDriver::TStep ClickItem(int position);

// The visible dialog-class windows of this thread owned by `owner`, and the first of them
// (or null).
std::vector<HWND> FindBoxes(HWND owner);
HWND FindBox(HWND owner);

// Window text and dialog item text as std::string.
std::string Text(HWND hwnd);
std::string ItemText(HWND box, int id);

// Presses a key on `target` the way the keyboard would: posts WM_KEYDOWN and WM_KEYUP,
// which the box's modal loop hands to the dialog manager.
void PostKey(HWND target, UINT vk);
// Posts WM_CHAR for each byte of `text` to `target`.
void PostChars(HWND target, const std::string& text);
// Posts a left click (down and up) and, when `twice`, the double-click that follows.
void PostClick(HWND target, bool twice);

}  // namespace dlgtest
