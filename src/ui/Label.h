// TLabel: one line of text on the button face, in a colour of its own and optionally in
// bold. It sizes itself to its text: the left and top edges stay, width and height follow
// the text in the label's font.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ui/Colors.h"
#include "ui/GdiOwners.h"
#include "ui/PaintedWindow.h"

class TLabel : public TPaintedWindow {
public:
    bool Create(HWND parent, int id, const std::string& text);

    // Sets the caption and resizes the label to it.
    void SetCaption(const std::string& text);
    void SetTextColor(uint32_t color);
    uint32_t TextColor() const { return textColor_; }
    // Draws in the bold variant of the font given with WM_SETFONT.
    void SetBold(bool bold);
    bool Bold() const { return bold_; }
    // The size the text needs in the label's current font.
    SIZE TextSize() const;
    // Resizes the label to TextSize(), its top-left corner fixed.
    void AutoSize();

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HFONT DrawFont() const { return bold_ && boldFont_ ? boldFont_.Get() : baseFont_; }
    void PaintTo(HDC dc) override;

    uint32_t textColor_ = 0;
    bool bold_ = false;
    HFONT baseFont_ = nullptr;  // not owned: the form's font
    TFontOwner boldFont_;       // owned: made from baseFont_
};
