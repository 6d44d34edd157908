// TWindow: a non-owning wrapper of any window handle, with the few calls every control
// kind shares. TCustomWindow: the base of our own window classes (form, panel, label,
// application window): it registers the class, keeps `this` with the window from
// WM_NCCREATE on, and sends every message to one virtual HandleMessage. No exception
// leaves a window procedure.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class TWindow {
public:
    TWindow() = default;
    explicit TWindow(HWND hwnd) : hwnd_(hwnd) {}

    HWND Handle() const { return hwnd_; }
    explicit operator bool() const { return hwnd_ != nullptr; }

    bool Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }
    void SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled ? TRUE : FALSE); }
    // The window's text in UTF-8 (kept by the system in UTF-16, every character whole).
    std::string Text() const;
    void SetText(const std::string& text);
    // The window's rectangle in its parent's client coordinates (screen for a top level).
    RECT Bounds() const;
    void SetFont(HFONT font) {
        SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    HFONT Font() const { return reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)); }

protected:
    HWND hwnd_ = nullptr;  // not owned here; TCustomWindow owns the windows it creates
};

// Creates a child control of a system class ("BUTTON", "LISTBOX", ...). The parent owns
// and destroys it.
HWND CreateChildControl(const char* className, const std::string& text, DWORD style, DWORD exStyle,
                        HWND parent, int id);

// Owns the window it creates: DestroyOwnWindow is the one place that destroys it. Destroying
// a window sends it messages (WM_DESTROY, WM_NCDESTROY, and to its children), which must
// reach a whole object: a derived class whose handlers or members take part in them calls
// DestroyOwnWindow at the start of its own destructor (TFormSitelark does); for every other
// class the destructor here does it.
class TCustomWindow : public TWindow {
public:
    TCustomWindow() = default;
    // DestroyOwnWindow; afterwards the window, should it outlive this object, never calls
    // back into it.
    virtual ~TCustomWindow();
    TCustomWindow(const TCustomWindow&) = delete;
    TCustomWindow& operator=(const TCustomWindow&) = delete;

protected:
    // Registers `className` once per process (CS_DBLCLKS included when asked), then creates
    // the window with `this` as its creation parameter. Null on failure. A handler that
    // fails while the window is created (WM_NCCREATE, WM_CREATE) fails the creation, and
    // its exception is thrown again here.
    HWND CreateCustom(const char* className, UINT classStyle, DWORD exStyle,
                      const std::string& text, DWORD style, int x, int y, int width, int height,
                      HWND parent, HMENU menuOrId);

    // One switch per derived class; the default hands the message to DefWindowProcW.
    // The classes are Unicode: texts in messages are UTF-16.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hwnd_, msg, wParam, lParam);
    }
    // Called when the window is gone (WM_NCDESTROY); the handle is already cleared.
    virtual void OnDestroyed() {}
    // Destroys the window (children go with it) if it still exists and belongs to this
    // thread, as a window can only be destroyed by its own thread.
    void DestroyOwnWindow();

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    std::exception_ptr createError_;  // what failed the creation under way
};
