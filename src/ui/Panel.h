// TPanel: a rectangle with up to two bevels and a centred single-line caption, drawn by
// us. It passes its children's notifications (commands, owner drawing, control colours)
// on to its own parent, so controls placed on a panel talk to the form.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/Colors.h"
#include "ui/PaintedWindow.h"

enum class TBevel { None, Raised, Lowered };

class TPanel : public TPaintedWindow {
public:
    // Creates the panel as a visible child of `parent` with control id `id` and caption
    // `text`. False on failure (the handle stays null).
    bool Create(HWND parent, int id, const std::string& text);

    // The outer bevel lies on the panel's edge, the inner one just inside it.
    void SetBevels(TBevel inner, TBevel outer);
    // Background colour (a colour value; ui::kColorBtnFace by default).
    void SetColor(uint32_t color);
    uint32_t Color() const { return color_; }
    // Caption colour (the system's window-text colour by default).
    void SetTextColor(uint32_t color);
    uint32_t TextColor() const { return textColor_; }

    // Shows a caption too long for the panel as a path, keeping its start and its last part
    // ("C:\...\wcx_ftp.ini"), and the whole caption in a tooltip.
    void ShowAsPath();
    // Gives the tooltip ShowAsPath made another text than the caption ("\r\n" breaks a
    // line), until the caption changes again.
    void SetTip(const std::string& text);
    // The tooltip ShowAsPath made; null before.
    HWND TipHandle() const { return tip_; }

    // Runs on a double-click of the left mouse button on the panel itself.
    std::function<void()> OnDblClick;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintTo(HDC dc) override;

    TBevel inner_ = TBevel::None;
    TBevel outer_ = TBevel::None;
    uint32_t color_ = ui::kColorBtnFace;
    uint32_t textColor_ = ui::kColorWindowText;
    HFONT font_ = nullptr;  // not owned: the form's font
    bool asPath_ = false;
    HWND tip_ = nullptr;  // the whole caption's tooltip; destroyed with the panel
    std::wstring tipText_;

    // Gives the tooltip `text` (the caption as it is now by default).
    void UpdateTip();
    void UpdateTip(const std::string& text);
};
