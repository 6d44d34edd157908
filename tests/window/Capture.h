// Captures what a window paints in its client area into memory (WM_ERASEBKGND, then
// WM_PRINTCLIENT, as a paint would), for tests that look at pixels.
#pragma once

#include <windows.h>

#include <vector>

namespace formtest {

class TCapture {
public:
    explicit TCapture(HWND hwnd);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // 0x00BBGGRR like a colour value; 0xFFFFFFFF outside the capture.
    COLORREF Pixel(int x, int y) const;
    // Counts the pixels of exactly `color` inside [left, right) x [top, bottom).
    int Count(COLORREF color, int left, int top, int right, int bottom) const;
    // The bounding box of the pixels of exactly `color` in that area; empty when none.
    RECT Find(COLORREF color, int left, int top, int right, int bottom) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<COLORREF> pixels_;
};

}  // namespace formtest
