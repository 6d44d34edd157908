// TResultList: the form's result list. It keeps the rows (TResultRows), the list box that
// shows them (which holds no copy: it asks the rows for every text), the tooltip over it,
// the rows' geometry at the window's resolution, and draws each row. Every change to the
// rows goes to the records first and then to the list box, so the two always agree; the
// form reads the rows through Rows() and changes them only through this class.
//
// The drawing is in ResultListDraw_win.cpp, the rest in ResultList_win.cpp.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ResultRows.h"
#include "app/Settings.h"
#include "connlist/RowLook.h"
#include "support/ini/VnIni.h"
#include "ui/Form.h"
#include "ui/OwnerDrawList.h"
#include "ui/RowTip.h"

class TResultList {
public:
    // `form` is the window the list lies in: its fonts and resolution are the list's.
    // `settings` are those in force, whose colours the rows are drawn in.
    TResultList(const TForm& form, const TSettings& settings) : form_(form), settings_(settings) {}
    TResultList(const TResultList&) = delete;
    TResultList& operator=(const TResultList&) = delete;

    // Creates the list box as child `id` of `parent`, with its tooltip. False when the list
    // box could not be made.
    bool Create(HWND parent, int id);

    // The rows, in row order.
    const TResultRows& Rows() const { return rows_; }
    // The number of rows the list shows.
    int Count() const { return box_.Count(); }

    // Replaces every row by the entries `ini` holds, unchecked, and selects row `selected`
    // (0 when negative) or the nearest one there is. A list box that could not take every
    // row shows the rows it took. While it has no rows the list shows `emptyNote` in its
    // middle, in an unchecked row's detail colour.
    void Fill(TVnIni& ini, int selected, const std::string& emptyNote);
    // After an undo: when the entries `ini` holds are the rows' entries with those of
    // `restored` (rows in the file, ascending) put back, shows them so: the restored rows
    // unchecked, every other row with what it showed; selects the first restored row and
    // returns true (`emptyNote` as for Fill). Otherwise changes nothing and returns false.
    bool Restore(TVnIni& ini, const std::vector<int>& restored, const std::string& emptyNote);
    // True when the names `ini` holds now, in order, are those kept with the rows.
    bool ShowsFile(TVnIni& ini) const;
    // Gives each row in `rows` its check result (a row numbered Count() is appended) and
    // shows them, the last one selected; returns the selected row (-1: none given).
    int ShowRows(const std::vector<std::pair<int, TResultRow>>& rows);
    // Removes row `row`.
    void DeleteRow(int row);

    // The list box's side.
    HWND Handle() const { return box_.Handle(); }
    RECT Bounds() const { return box_.Bounds(); }
    int Selected() const { return box_.Selected(); }
    void Select(int row) { box_.Select(row); }
    RECT RowRect(int row) const { return box_.RowRect(row); }
    bool HitTest(POINT screen, int& row) const { return box_.HitTest(screen, row); }
    int RowHeight() const { return box_.RowHeight(); }
    void SetFont(HFONT font) { box_.SetFont(font); }
    // The background colour seen below the last row and in an empty list.
    void SetBackColor(uint32_t color) { box_.SetBackColor(color); }
    uint32_t BackColor() const { return box_.BackColor(); }
    // The tooltip over the rows.
    const TRowTip& Tip() const { return tip_; }

    // Measures the window fonts' lines at the window's resolution and gives the rows their
    // geometry and height; again whenever the resolution changes.
    void MeasureRows();
    // The form's messages that belong to the list (its WM_DRAWITEM, WM_MEASUREITEM and
    // WM_CTLCOLORLISTBOX); true with `result` set when the message was the list's.
    bool OwnerMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The colours row `row` is drawn in (`selected`: as the selected row), from the
    // settings in force.
    connlist::TRowColors ColorsOf(int row, bool selected) const;

private:
    friend class TListAccess;  // the window tests' way to rows of their own

    // Replaces every row with `rows` and selects row `selected` (lowered to the last row;
    // none selected: the first); `emptyNote` as for Fill.
    void ShowAll(std::vector<TResultRow> rows, int selected, const std::string& emptyNote);
    // Draws row `index` into `rect` with the ODS_* `state` (ResultListDraw_win.cpp).
    void DrawRow(HDC dc, int index, const RECT& rect, UINT state);
    // True when row `index`'s name or detail line is cut at the list's right edge.
    bool RowIsCut(int index);

    const TForm& form_;
    const TSettings& settings_;
    int id_ = 0;  // the list box's control id
    TResultRows rows_;
    connlist::TRowGeometry rowGeometry_;
    TOwnerDrawList box_;
    TRowTip tip_;  // owns its window
};
