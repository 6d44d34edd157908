// Drawing one row of the result list: the name in brackets, bold, in the row's colour,
// and under it the detail in a lighter tint, on the list background (a touch lighter when
// the row is selected).
#include <algorithm>

#include "app/FormSitelark.h"
#include "support/base/VnWide.h"
#include "ui/Colors.h"

namespace {

// Draws the UTF-8 `text` at (x, y) clipped to `clip`, tabs and all as they are. No
// character is narrower than a pixel, so no more characters than the clip is wide can show:
// only those go to the platform, however long the stored value is (a character takes at
// most four bytes, so that many bytes per pixel hold them all).
void DrawTextAt(HDC dc, int x, int y, const RECT& clip, const std::string& text) {
    const LONG width = clip.right - x;
    if (width <= 0) return;
    const std::wstring wide =
        Wide(std::string_view(text).substr(0, static_cast<size_t>(width) * 4));
    const size_t shown = std::min(wide.size(), static_cast<size_t>(width));
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, wide.data(), static_cast<UINT>(shown), nullptr);
}

}  // namespace

void TFormSitelark::Res_ListBox_DrawItem(HDC dc, int index, const RECT& rect, UINT state) {
    const TResultRow& row = rows_.At(index);
    const connlist::TRowColors colors =
        connlist::RowColors(row.Check, (state & ODS_SELECTED) != 0, RowPalette(AppSettings));
    TBrushOwner brush(CreateSolidBrush(ui::ToColorRef(colors.Fill)));
    FillRect(dc, &rect, brush.Get());

    // The row is filled already: letters go straight onto it.
    SetBkMode(dc, TRANSPARENT);
    const connlist::TRowGeometry g = ListRowGeometry();
    const int x = rect.left + g.TextLeft;
    {
        TSelectObject bold(dc, BoldWindowFont());
        SetTextColor(dc, ui::ToColorRef(colors.Name));
        DrawTextAt(dc, x, rect.top + g.NameTop, rect, connlist::NameLine(row.Name));
    }
    {
        TSelectObject regular(dc, WindowFont());
        SetTextColor(dc, ui::ToColorRef(colors.Detail));
        DrawTextAt(dc, x, rect.top + g.DetailTop, rect, row.Detail);
    }
}
