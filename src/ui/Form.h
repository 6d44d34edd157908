// TForm: the base of a main window. On top of TCustomWindow it gives a sizeable top-level
// window with a client area designed at 96 dpi, the window font scaled to the window's
// resolution (and made anew when the resolution changes), anchored child layout on every
// resize, a minimum outer size, key preview, the close query (also when Windows ends the
// session), and the focus kept on the last focused control when the window is activated
// again.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "support/base/VnGdiOwnersWin.h"
#include "ui/Anchors.h"
#include "ui/Dpi.h"
#include "ui/KeyPreview.h"
#include "ui/Window.h"

class TForm : public TCustomWindow {
public:
    TForm(int designClientWidth, int designClientHeight);

    // The window's resolution and a 96-dpi length scaled to it.
    UINT Dpi() const { return dpi_; }
    int Scale(int value) const;
    // The least outer height at which no two controls overlap: the minimum height, unless
    // the least size both ways (200 x 200 at 96 dpi, scaled) is more.
    int LeastApartOuterHeight() const;
    // The window font (Tahoma, 11 pixels high at 96 dpi) and its bold variant. Owned.
    HFONT WindowFont() const { return font_.Get(); }
    HFONT BoldWindowFont() const { return boldFont_.Get(); }

    // Asks the window to close as the close box does (WM_CLOSE, posted).
    void Close();
    // Sets the window's outer bounds in screen pixels.
    void SetOuterBounds(int left, int top, int width, int height);
    // The window's outer bounds in its normal (restored) placement, in screen pixels.
    RECT NormalBounds() const;

    // Called at WM_DESTROY, while the window is being destroyed (its handle and children
    // still valid). Empty until the owner of the form sets it; the program sets it after a
    // successful Create, to end its message loop.
    std::function<void()> OnWindowDestroyed;

protected:
    // Creates the window (not shown), owned by `owner`; OnCreate runs inside.
    bool CreateForm(HWND owner, const std::string& caption);

    // WM_CREATE: create the controls, run the start-up. The window is not visible yet.
    virtual void OnCreate() {}
    // The close query: true lets the window close.
    virtual bool OnCloseQuery() { return true; }
    // A key press for the window or a control of it, before the control sees it. True
    // swallows the key. Called inside the key-preview hook: post work, don't run loops.
    virtual bool OnKeyPreview(const MSG&) { return false; }
    // The resolution changed; fonts are already new and given to the children.
    virtual void OnDpiChanged() {}
    // After the layout has placed the controls (creation, every size change, a new DPI).
    virtual void OnLayout() {}
    // The child that gets the focus when the window is activated and none had it before.
    virtual HWND FirstFocus() const { return nullptr; }

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    TAnchorLayout& Layout() { return layout_; }
    void Relayout();

private:
    void MakeFonts();
    void SetFontOnChildren();

    int designClientWidth_;
    int designClientHeight_;
    UINT dpi_ = ui::kDesignDpi;
    TFontOwner font_;
    TFontOwner boldFont_;
    TAnchorLayout layout_;
    std::unique_ptr<TKeyPreview> keyPreview_;
    HWND lastFocus_ = nullptr;  // not owned: a child control
};
