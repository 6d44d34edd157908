// TOwnerDrawList: a list box whose rows the program draws (LBS_OWNERDRAWFIXED), single
// selection. The list holds no row data: its owner keeps the rows and hands the list a
// function that gives a row's text (UTF-8, every character kept); the list box itself
// stores only empty strings, so changing a row costs no delete and insert, only a repaint
// of that row. The list box is subclassed (in Unicode) so that it still answers the
// standard reading messages for every row from its owner's texts (LB_GETTEXT,
// LB_GETTEXTLEN: in UTF-16, and through the system's conversion in the ANSI code page), as
// screen readers and automation tools expect, and a typed character still selects the next
// row whose text begins with it. Rows come only from the owner: LB_ADDSTRING and
// LB_INSERTSTRING sent by another program are refused. Painting goes through a bitmap, so
// a row never shows half drawn.
// The list's background colour is given to the list through BackBrush(), which the form
// returns for WM_CTLCOLORLISTBOX. An empty list may show a note in its middle (SetEmptyNote):
// drawn over the background in the list's font, never a row.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/base/VnGdiOwnersWin.h"
#include "ui/Window.h"

class TOwnerDrawList : public TWindow {
public:
    // Draws one row: the DC, the row index, the row rectangle and the ODS_* state flags.
    using TDrawRow = std::function<void(HDC, int, const RECT&, UINT)>;
    // The text of row `index`, from the rows' owner.
    using TRowText = std::function<std::string(int)>;

    TOwnerDrawList() = default;
    // The list box keeps a pointer to this object: neither copied nor moved.
    TOwnerDrawList(const TOwnerDrawList&) = delete;
    TOwnerDrawList& operator=(const TOwnerDrawList&) = delete;

    // Creates the list box as child `id` of `parent` and takes over its messages; `text`
    // gives the rows' texts from then on (it is called only for rows that exist). False
    // when the window could not be made.
    bool Create(HWND parent, int id, TRowText text);

    // The number of rows.
    int Count() const;
    // Replaces every row by `count` rows, their owner's rows 0 .. count-1. False when the
    // list box could not take them all (it then holds those it took).
    bool Reset(int count);
    // Appends a row, the owner's row Count(); its index, or -1 when the list refused it.
    int AddRow();
    // Removes one row; the rows behind it move up. False when the index is out of range.
    bool DeleteRow(int index);
    // The row's text ("" when the index is out of range).
    std::string Text(int index) const;
    // Repaints one row (its owner has changed it), keeping the selection and the scroll
    // position.
    void RepaintRow(int index);
    // The selected row, or -1.
    int Selected() const;
    // Selects row `index`; -1 selects none.
    void Select(int index);
    // The row's rectangle in the list's client coordinates (empty when out of range).
    RECT RowRect(int index) const;
    // True when the screen point `screen` lies in the list's client area; `row` is then the
    // row under it, or -1 below the last row.
    bool HitTest(POINT screen, int& row) const;

    // Shows the owner's changes to the rows in `rows` (a row whose index equals the row
    // count is appended; one further out is skipped), then selects the last of them,
    // scrolling it into view. The list is repainted at once, in one step, and only where
    // something changed: the changed rows and the old and new selection, or every row
    // shown when it scrolled; so no stale or half-drawn row stays on the screen.
    // Returns the selected row, or -1 when no row was given.
    int ShowChanged(const std::vector<int>& rows);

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

    // The note an empty list shows centred in its client area, in the list's font and
    // `color`, wrapped at word breaks where the list is narrower than the line; "" shows
    // none. It is drawn on every paint and print of a list with no rows, and is no row:
    // the list box holds nothing for it.
    void SetEmptyNote(const std::string& text, uint32_t color);
    const std::string& EmptyNote() const { return emptyNote_; }

    // Serves WM_DRAWITEM: a real row is drawn by `drawRow`; the empty list's would-be row
    // is filled with the background. Then the list draws the focus rectangle itself.
    void DrawItem(const DRAWITEMSTRUCT& item, const TDrawRow& drawRow) const;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Forward(UINT msg, WPARAM wParam, LPARAM lParam) const {
        return CallWindowProcW(listProc_, hwnd_, msg, wParam, lParam);
    }
    // Serves WM_PAINT: the list box paints into a bitmap, which then goes on the screen.
    LRESULT PaintBuffered();
    // The list box prints its client area into `dc`, then the empty note goes over it.
    void PrintClient(HDC dc, LPARAM flags);
    // Draws the empty note into `dc` when the list has no rows.
    void DrawEmptyNote(HDC dc) const;
    // Repaints the whole list when its rows have just come or gone, so the note shows or
    // goes with them.
    void NoteFollowsRows(bool hadRows);
    // Selects the next row whose text begins with `ch`, as a list box with strings does.
    void SelectByInitial(wchar_t ch);
    // Repaints the rows shown, and erases the space below the last row.
    void InvalidateAllRows();
    void InvalidateRow(int index);

    WNDPROC listProc_ = nullptr;  // the list box class's own procedure
    TRowText text_;
    uint32_t backColor_ = 0;
    TBrushOwner backBrush_;
    int updateCount_ = 0;
    bool inPaint_ = false;  // inside PaintBuffered's BeginPaint
    std::string emptyNote_;
    uint32_t noteColor_ = 0;
};
