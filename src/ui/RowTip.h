// TRowTip: the standard tooltip control over a list box, showing a text for the row under
// the pointer, under that row (never over it); a row whose text is empty shows none. The text is
// asked for each time the tip is about to show (or is read through the control), so it is never
// stale. The list is subclassed (comctl32's chain, so other subclasses stay) to relay its mouse
// messages and answer the tooltip's request for the text.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class TRowTip {
public:
    // The tip text of a row (UTF-8); empty: no tip.
    using TTextOf = std::function<std::string(int row)>;

    TRowTip() = default;
    // Removes the subclass and destroys the tooltip.
    ~TRowTip();
    TRowTip(const TRowTip&) = delete;
    TRowTip& operator=(const TRowTip&) = delete;

    // Puts a tooltip on `list`; false when it could not be made (the list then has none).
    bool Create(HWND list, TTextOf textOf);
    // The tooltip control; null before Create.
    HWND Handle() const { return tip_; }
    // The row the pointer was last seen over; -1: none.
    int HotRow() const { return hotRow_; }

private:
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data);
    LRESULT OnListMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Moves the tip about to show under its row (above it at the screen's bottom), so it
    // never covers the row's lines; false when there is no row to place it by.
    bool PlaceBesideRow() const;
    // The row at a point of the list's client area; -1 below the last row.
    int RowAt(LPARAM point) const;

    HWND list_ = nullptr;
    HWND tip_ = nullptr;
    TTextOf textOf_;
    int hotRow_ = -1;
    std::wstring text_;  // the text last handed to the tooltip, kept while it shows
};
