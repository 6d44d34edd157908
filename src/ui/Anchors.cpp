/*
 * Turns design rectangles into window positions for a given client size and dpi. Place works out
 * an item's rectangle by applying one rule to the horizontal and the vertical axis in turn. Apply
 * moves the windows there, while LeastApartHeight tries the same placements without moving
 * anything.
 */
#include "ui/Anchors.h"

#include "ui/Dpi.h"

namespace {

// One axis: start and length from the design start/end, the anchors of both sides and the
// scaled design extent.
void PlaceAxis(int designStart, int designEnd, int designExtent, bool nearAnchor, bool farAnchor,
               int clientExtent, UINT dpi, long& start, long& end) {
    int s = ui::Scale(designStart, dpi);
    int length = ui::Scale(designEnd, dpi) - s;
    int farMargin = ui::Scale(designExtent, dpi) - ui::Scale(designEnd, dpi);
    // Where scaling changes nothing, a control at 10 to 110 in a design 300 wide has a far margin
    // of 190. In a client 400 wide it spans 10 to 210 with both anchors, 110 to 210 with the far
    // one alone, and 10 to 110 otherwise.
    if (nearAnchor && farAnchor) {
        start = s;
        end = clientExtent - farMargin;
    } else if (farAnchor) {
        end = clientExtent - farMargin;
        start = end - length;
    } else {
        start = s;
        end = s + length;
    }
    // A client too small for both margins gives a length of zero, not a negative one.
    if (end < start) end = start;
}

}  // namespace

void TAnchorLayout::Add(HWND hwnd, int left, int top, int width, int height, unsigned anchors,
                        bool autoSize) {
    items_.push_back(TItem{hwnd, RECT{left, top, left + width, top + height}, anchors, autoSize});
}

RECT TAnchorLayout::Place(const TItem& item, int clientWidth, int clientHeight, UINT dpi) const {
    RECT r{};
    PlaceAxis(item.design.left, item.design.right, designWidth_, item.anchors & akLeft,
              item.anchors & akRight, clientWidth, dpi, r.left, r.right);
    PlaceAxis(item.design.top, item.design.bottom, designHeight_, item.anchors & akTop,
              item.anchors & akBottom, clientHeight, dpi, r.top, r.bottom);
    return r;
}

int TAnchorLayout::LeastApartHeight(int clientWidth, UINT dpi) const {
    std::vector<HWND> parents;
    for (const TItem& item : items_) parents.push_back(item.hwnd ? GetParent(item.hwnd) : nullptr);
    const auto apart = [&](int clientHeight) {
        std::vector<RECT> placed;
        for (const TItem& item : items_)
            placed.push_back(Place(item, clientWidth, clientHeight, dpi));
        for (size_t i = 0; i < items_.size(); ++i) {
            for (size_t j = i + 1; j < items_.size(); ++j) {
                // Rectangles below different parents have different origins and cannot be
                // compared; an item without a parent is left out.
                if (!parents[i] || parents[i] != parents[j]) continue;
                RECT both;
                if (IntersectRect(&both, &placed[i], &placed[j])) return false;
            }
        }
        return true;
    };
    // Walks down one pixel at a time and stops at the first overlap, so a still smaller height
    // that would fit again is not found.
    int height = ui::Scale(designHeight_, dpi);
    while (height > 0 && apart(height - 1)) --height;
    return height;
}

void TAnchorLayout::Apply(int clientWidth, int clientHeight, UINT dpi) const {
    HDWP batch = BeginDeferWindowPos(static_cast<int>(items_.size()));
    for (const TItem& item : items_) {
        if (!item.hwnd) continue;
        RECT r = Place(item, clientWidth, clientHeight, dpi);
        UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (item.autoSize) flags |= SWP_NOSIZE;
        // DeferWindowPos may hand back a different handle, so its result replaces the last one.
        if (batch)
            batch = DeferWindowPos(batch, item.hwnd, nullptr, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, flags);
        else
            SetWindowPos(item.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                         flags);
    }
    if (batch) EndDeferWindowPos(batch);
}
