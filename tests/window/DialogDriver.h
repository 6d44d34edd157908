// Test helpers for the modal boxes: an owner window standing in for the application
// window, and a driver that acts on a box from inside its modal loop.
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

// Runs steps on a box owned by `owner` while the box's modal loop runs on this thread.
// A thread timer looks for a visible dialog-class window owned by `owner`; once found, each
// tick runs the next step with the box's handle. Messages that a step posts are handled
// before the next step runs (timer messages come only when the queue is empty). When the
// box vanishes the remaining steps are dropped. Create the driver, then open the box.
class TDialogDriver {
public:
    using TStep = std::function<void(HWND box)>;
    TDialogDriver(HWND owner, std::vector<TStep> steps);
    ~TDialogDriver();
    TDialogDriver(const TDialogDriver&) = delete;
    TDialogDriver& operator=(const TDialogDriver&) = delete;

    // Number of steps that ran.
    size_t StepsRun() const { return next_; }
    // The box the steps ran on (null when none appeared).
    HWND Box() const { return box_; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();

    HWND owner_;
    std::vector<TStep> steps_;
    size_t next_ = 0;
    HWND box_ = nullptr;
    UINT_PTR timer_ = 0;
};

// The first visible dialog-class window of this thread owned by `owner`, or null.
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
