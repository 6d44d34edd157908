// THandOver: runs a function on the UI thread on behalf of another thread and waits for
// it (the worker's synchronous hand-over).
//
// It owns a hidden message-only window of the UI thread; Call sends it a message, and the
// UI thread runs the function when it serves sent messages. Every message loop of the UI
// thread does that, the modal loops of message boxes and dialogs included, so a call made
// while a box is open completes.
//
// Close() (UI thread) ends the hand-over for good: every later Call throws
// THandOverClosed without touching anything, and a call already on its way is refused on
// the UI side instead of being run.
//
// Lifetime: create and Close on the UI thread. A caller must keep the object alive for
// the length of its Call (hold it by shared_ptr); the object may be destroyed on any
// thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>

class THandOverClosed : public std::exception {
public:
    const char* what() const noexcept override { return "hand-over closed"; }
};

class THandOver {
public:
    // Creates the hidden window on the calling (UI) thread.
    THandOver();
    ~THandOver();
    THandOver(const THandOver&) = delete;
    THandOver& operator=(const THandOver&) = delete;

    // Runs `fn` on the UI thread and returns when it has run. An exception thrown by `fn`
    // is thrown again here. On the UI thread itself `fn` runs directly. Throws
    // THandOverClosed after Close (and if the hidden window could not be made).
    void Call(const std::function<void()>& fn);

    // From now on every Call throws THandOverClosed, and none runs its function. UI thread.
    void Close();
    bool Closed() const { return closed_.load(); }

private:
    struct TRequest;
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;  // owned: destroyed with the object; never changes after construction
    DWORD uiThread_;
    std::atomic<bool> closed_{false};
};
