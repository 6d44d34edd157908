// Drawing one row of the result list: the name in brackets, bold, in the row's colour,
// and under it the detail in a lighter tint, on the list background (a touch lighter when
// the row is selected).
#include <algorithm>

#include "app/ResultList_win.h"
#include "support/base/VnWide.h"
#include "ui/Colors.h"

namespace {

// The UTF-16 text of `text` that can show in `width` pixels: no character is narrower than
// a pixel, so no more characters than the width can show, and only those go to the platform,
// however long the stored value is (a character takes at most four bytes, so that many bytes
// per pixel hold them all). `whole`: nothing was left out.
std::wstring ShowableText(const std::string& text, LONG width, bool& whole) {
    whole = text.empty();
    if (width <= 0) return std::wstring();
    const size_t most = static_cast<size_t>(width);
    whole = text.size() <= most * 4;
    std::wstring wide = Wide(std::string_view(text).substr(0, most * 4));
    if (wide.size() > most) {
        wide.resize(most);
        whole = false;
    }
    return wide;
}

// How many characters of `wide` fit in `width` pixels in the DC's font; its whole length
// when all do.
size_t FittingChars(HDC dc, const std::wstring& wide, LONG width) {
    INT fit = 0;
    SIZE size{};
    if (!GetTextExtentExPointW(dc, wide.data(), static_cast<int>(wide.size()), width, &fit, nullptr,
                               &size))
        return wide.size();
    return static_cast<size_t>(fit);
}

// The UTF-8 `text` as it shows in `width` pixels in the DC's font: the UTF-16 text that
// goes to the platform (ShowableText) and whether the text is cut off there. The one answer
// to "is this text cut off", for the tooltip's question and the drawing's cut mark alike.
struct TShownText {
    std::wstring wide;
    bool cut = false;
};
TShownText ShownText(HDC dc, const std::string& text, LONG width) {
    TShownText shown;
    bool whole = false;
    shown.wide = ShowableText(text, width, whole);
    shown.cut =
        !whole || (!shown.wide.empty() && FittingChars(dc, shown.wide, width) < shown.wide.size());
    return shown;
}

// Draws the UTF-8 `text` at (x, y) clipped to `clip`, tabs and all as they are; a text cut
// at the clip's right edge ends in the cut mark.
void DrawTextAt(HDC dc, int x, int y, const RECT& clip, const std::string& text) {
    const LONG width = clip.right - x;
    TShownText shown = ShownText(dc, text, width);
    std::wstring& wide = shown.wide;
    if (wide.empty()) return;
    if (shown.cut) {
        const std::wstring mark = Wide(connlist::kCutMark);
        SIZE markSize{};
        GetTextExtentPoint32W(dc, mark.data(), static_cast<int>(mark.size()), &markSize);
        size_t keep = width > markSize.cx ? FittingChars(dc, wide, width - markSize.cx) : 0;
        // Never half a surrogate pair.
        if (keep > 0 && keep < wide.size() && wide[keep] >= 0xDC00 && wide[keep] <= 0xDFFF) --keep;
        wide.resize(std::min(keep, wide.size()));
        wide += mark;
    }
    ExtTextOutW(dc, x, y, ETO_CLIPPED, &clip, wide.data(), static_cast<UINT>(wide.size()), nullptr);
}

}  // namespace

bool TResultList::RowIsCut(int index) {
    const TResultRow& row = rows_.At(index);
    RECT client;
    GetClientRect(box_.Handle(), &client);
    const TWindowDC dc(box_.Handle());
    if (!dc.Get()) return false;
    const LONG width = client.right - rowGeometry_.TextLeft;
    {
        const TSelectObject bold(dc.Get(), form_.BoldWindowFont());
        if (ShownText(dc.Get(), connlist::NameLine(row.Name), width).cut) return true;
    }
    const TSelectObject regular(dc.Get(), form_.WindowFont());
    return ShownText(dc.Get(), row.Detail, width).cut;
}

void TResultList::DrawRow(HDC dc, int index, const RECT& rect, UINT state) {
    const TResultRow& row = rows_.At(index);
    const connlist::TRowColors colors = ColorsOf(index, (state & ODS_SELECTED) != 0);
    TBrushOwner brush(CreateSolidBrush(ui::ToColorRef(colors.Fill)));
    FillRect(dc, &rect, brush.Get());

    // The row is filled already: letters go straight onto it.
    SetBkMode(dc, TRANSPARENT);
    const connlist::TRowGeometry& g = rowGeometry_;
    const int x = rect.left + g.TextLeft;
    {
        TSelectObject bold(dc, form_.BoldWindowFont());
        SetTextColor(dc, ui::ToColorRef(colors.Name));
        DrawTextAt(dc, x, rect.top + g.NameTop, rect, connlist::NameLine(row.Name));
    }
    {
        TSelectObject regular(dc, form_.WindowFont());
        SetTextColor(dc, ui::ToColorRef(colors.Detail));
        DrawTextAt(dc, x, rect.top + g.DetailTop, rect, row.Detail);
    }
}
