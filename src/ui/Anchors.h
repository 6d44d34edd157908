// TAnchorLayout: places child windows from a design layout (in 96-dpi pixels, for a
// design client size) on a client area of any size and resolution. A control anchored to
// two opposite edges keeps its distance to both and stretches; anchored to one edge of a
// pair, it keeps its distance to that edge and its size.
#pragma once

#include <windows.h>

#include <vector>

enum TAnchor : unsigned {
    akLeft = 1,
    akTop = 2,
    akRight = 4,
    akBottom = 8,
};

class TAnchorLayout {
public:
    TAnchorLayout(int designWidth, int designHeight)
        : designWidth_(designWidth), designHeight_(designHeight) {}

    // `left`, `top`, `width`, `height` in 96-dpi pixels relative to the design client area.
    // An auto-sized control keeps the size it gives itself; only its place is set.
    void Add(HWND hwnd, int left, int top, int width, int height, unsigned anchors,
             bool autoSize = false);

    struct TItem {
        HWND hwnd;
        RECT design;  // left, top, right, bottom at 96 dpi
        unsigned anchors;
        bool autoSize;
    };
    // Where `item` goes in a client area of `clientWidth` x `clientHeight` device pixels
    // at `dpi`. Pure: touches no window.
    RECT Place(const TItem& item, int clientWidth, int clientHeight, UINT dpi) const;
    // The least client height from which on, up to the design height scaled, no two
    // controls of one parent window overlap where they are placed in a client area
    // `clientWidth` wide at `dpi`. Pure: asks each control's parent only.
    int LeastApartHeight(int clientWidth, UINT dpi) const;
    // Moves every control to its place in one deferred batch.
    void Apply(int clientWidth, int clientHeight, UINT dpi) const;

    const std::vector<TItem>& Items() const { return items_; }

private:
    int designWidth_;
    int designHeight_;
    std::vector<TItem> items_;
};
