// TOwnerDrawList: a list box whose rows the program draws (LBS_OWNERDRAWFIXED), single
// selection, rows in the order added. Each row holds a text (UTF-8, every character kept)
// and a colour value, kept in the list's own array: the list box itself stores only empty
// strings, so changing a row's text costs no delete and insert, only a repaint of that row.
// The list box is subclassed (in Unicode) so that it still answers the standard messages for
// every row from that array (LB_GETTEXT, LB_GETTEXTLEN, LB_GETITEMDATA: in UTF-16, and
// through the system's conversion in the ANSI code page; LB_ADDSTRING, LB_INSERTSTRING,
// LB_DELETESTRING and LB_RESETCONTENT keep the array in step), as screen readers and
// automation tools expect, and a typed character still selects the next row whose text
// begins with it. Painting goes through a bitmap, so a row never shows half drawn.
// The list's background colour is given to the list through BackBrush(), which the form
// returns for WM_CTLCOLORLISTBOX.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/GdiOwners.h"
#include "ui/Window.h"

class TOwnerDrawList : public TWindow {
public:
    // Draws one row: the DC, the row index, the row rectangle and the ODS_* state flags.
    using TDrawRow = std::function<void(HDC, int, const RECT&, UINT)>;

    // One row's new text and colour, for UpdateRows.
    struct TRowUpdate {
        int Index = 0;
        std::string Text;
        uint32_t Color = 0;
    };

    TOwnerDrawList() = default;
    // The list box keeps a pointer to this object: neither copied nor moved.
    TOwnerDrawList(const TOwnerDrawList&) = delete;
    TOwnerDrawList& operator=(const TOwnerDrawList&) = delete;

    // Creates the list box as child `id` of `parent` and takes over its messages. False
    // when the window could not be made.
    bool Create(HWND parent, int id);

    // The number of rows.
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

    // Gives each row in `rows` its text and colour (a row whose index equals the row count
    // is appended; one further out is skipped), then selects the last of them, scrolling it
    // into view. The list is repainted at once, in one step, and only where something
    // changed: the changed rows and the old and new selection, or every row shown when it
    // scrolled; so no stale or half-drawn row stays on the screen.
    // Returns the selected row, or -1 when no row was given.
    int UpdateRows(const std::vector<TRowUpdate>& rows);

    // Suspends painting until the matching EndUpdate, which repaints the list once.
    // Calls nest.
    void BeginUpdate();
    void EndUpdate();

    // The height of every row in pixels (the list has one fixed row height); the list
    // repaints at the new height.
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
    struct TRow {
        std::string Text;
        uint32_t Color = 0;
    };

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Forward(UINT msg, WPARAM wParam, LPARAM lParam) {
        return CallWindowProcW(listProc_, hwnd_, msg, wParam, lParam);
    }
    // Inserts a row into the list box (an empty string) and the array; index or LB_ERR.
    LRESULT InsertRow(WPARAM at, std::string text, bool append);
    // Serves WM_PAINT: the list box paints into a bitmap, which then goes on the screen.
    LRESULT PaintBuffered();
    // Selects the next row whose text begins with `ch`, as a list box with strings does.
    void SelectByInitial(wchar_t ch);
    // Repaints the rows shown, and erases the space below the last row.
    void InvalidateAllRows();
    void InvalidateRow(int index);

    WNDPROC listProc_ = nullptr;  // the list box class's own procedure
    std::vector<TRow> rows_;
    uint32_t backColor_ = 0;
    TBrushOwner backBrush_;
    int updateCount_ = 0;
    bool inPaint_ = false;  // inside PaintBuffered's BeginPaint
};
