// TLabel: one line of text on the button face, in a colour of its own and optionally in
// bold. It sizes itself to its text: the left and top edges stay, width and height follow
// the text in the label's font. Given a room, a text too long to end inside it moves the
// label's left edge left, and a text wider than the whole room is drawn in a smaller size
// of the font, so the whole text shows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "support/base/VnGdiOwnersWin.h"
#include "ui/Colors.h"
#include "ui/PaintedWindow.h"

class TLabel : public TPaintedWindow {
public:
    // Creates the label as a visible child of `parent` with control id `id`, sized to
    // `text` once a font is given. False on failure (the handle stays null).
    bool Create(HWND parent, int id, const std::string& text);

    // Sets the caption and resizes the label to it.
    void SetCaption(const std::string& text);
    void SetTextColor(uint32_t color);
    uint32_t TextColor() const { return textColor_; }
    // Draws in the bold variant of the font given with WM_SETFONT.
    void SetBold(bool bold);
    bool Bold() const { return bold_; }
    // The size the text needs in the font the label draws it with.
    SIZE TextSize() const;
    // The font the label draws its text with: the font given with WM_SETFONT, bold or not,
    // or a smaller size of it where the room asks for one.
    HFONT DrawFont() const;
    // Resizes the label to TextSize(), its top-left corner fixed; with a room, placed in it.
    void AutoSize();
    // The label's place in its parent's client area: its left edge is `home` while the text
    // ends left of `right`; a longer text moves it left to end at `right`, but never left of
    // `leftmost`; a text wider than `right` - `leftmost` is drawn in the largest smaller size
    // of the font that fits (at least two thirds of its height). Call again after every
    // layout (the layout puts the label back at home).
    void SetRoom(int home, int leftmost, int right);

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    HFONT StyledFont() const { return bold_ && boldFont_ ? boldFont_.Get() : baseFont_; }
    SIZE TextSizeIn(HFONT font) const;
    // Picks fitFont_ for the room (none when the text fits in the styled font).
    void FitFont();
    void PaintTo(HDC dc) override;

    uint32_t textColor_ = 0;
    bool bold_ = false;
    HFONT baseFont_ = nullptr;  // not owned: the form's font
    bool hasRoom_ = false;
    int home_ = 0, leftmost_ = 0, right_ = 0;
    TFontOwner boldFont_;  // owned: made from baseFont_
    TFontOwner fitFont_;   // owned: a smaller size for a text wider than the room
};
