// Drawing one row of the result list: the name in brackets, bold, in the row's colour,
// and under it the detail in a lighter tint, on the list background (a touch lighter when
// the row is selected).
#include <algorithm>

#include "app/FormSitelark.h"
#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLib.h"
#include "ui/Colors.h"

namespace {

const uint32_t kWhite = 0x00FFFFFF;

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
    uint32_t fill = AppSettings.BackColor;
    if (state & ODS_SELECTED) fill = BlendColor(AppSettings.BackColor, kWhite, 32);
    TBrushOwner brush(CreateSolidBrush(ui::ToColorRef(fill)));
    FillRect(dc, &rect, brush.Get());

    const TResultRow& row = rows_.At(index);
    const uint32_t rowColor = rows_.Color(index, AppSettings);
    const std::string name = "[" + row.Name + "]";

    // The row is filled already: letters go straight onto it.
    SetBkMode(dc, TRANSPARENT);
    const int x = rect.left + Scale(3);
    {
        TSelectObject bold(dc, BoldWindowFont());
        SetTextColor(dc, ui::ToColorRef(rowColor));
        DrawTextAt(dc, x, rect.top + Scale(1), rect, name);
    }
    {
        TSelectObject regular(dc, WindowFont());
        SetTextColor(dc, ui::ToColorRef(BlendColor(rowColor, kWhite, 128)));
        DrawTextAt(dc, x, rect.top + Scale(14), rect, row.Detail);
    }
}
