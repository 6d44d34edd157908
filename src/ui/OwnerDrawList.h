// TOwnerDrawList: a list box whose rows the program draws (LBS_OWNERDRAWFIXED with
// strings), single selection, rows in the order added. Each row holds a text and a colour
// value (the row's item data). The list's background colour is given to the list through
// BackBrush(), which the form returns for WM_CTLCOLORLISTBOX.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ui/GdiOwners.h"
#include "ui/Window.h"

class TOwnerDrawList : public TWindow {
public:
    // Draws one row: the DC, the row index, the row rectangle and the ODS_* state flags.
    using TDrawRow = std::function<void(HDC, int, const RECT&, UINT)>;

    bool Create(HWND parent, int id);

    int Count() const;
    // Appends a row; returns its index, or -1 when the list refused it.
    int AddRow(const std::string& text, uint32_t color);
    // Removes every row.
    void Clear();
    // Removes one row; the rows behind it move up with their texts and colours.
    // False when the index is out of range.
    bool DeleteRow(int index);
    // The row's text ("" when the index is out of range).
    std::string Text(int index) const;
    // Replaces the row's text, keeping its colour, the selection and the scroll position.
    // Only that row is repainted. False when the index is out of range.
    bool SetText(int index, const std::string& text);
    // The row's colour value (0 when the index is out of range).
    uint32_t Color(int index) const;
    // Sets the row's colour and repaints that row. False when the index is out of range.
    bool SetColor(int index, uint32_t color);
    // The selected row, or -1.
    int Selected() const;
    // Selects row `index`; -1 selects none.
    void Select(int index);
    // The row's rectangle in the list's client coordinates (empty when out of range).
    RECT RowRect(int index) const;

    // Suspends painting until the matching EndUpdate, which repaints the list once.
    // Calls nest.
    void BeginUpdate();
    void EndUpdate();

    void SetRowHeight(int height);
    int RowHeight() const;

    // Background colour value of the list (seen below the last row and in an empty list).
    void SetBackColor(uint32_t color);
    uint32_t BackColor() const { return backColor_; }
    HBRUSH BackBrush() const { return backBrush_.Get(); }

    // Serves WM_DRAWITEM: a real row is drawn by `drawRow`; the empty list's would-be row
    // is filled with the background. Then the list draws the focus rectangle itself.
    void DrawItem(const DRAWITEMSTRUCT& item, const TDrawRow& drawRow) const;

private:
    uint32_t backColor_ = 0;
    TBrushOwner backBrush_;
    int updateCount_ = 0;
};
