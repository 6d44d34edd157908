#include "Capture.h"

#include "support/base/VnGdiOwnersWin.h"

namespace formtest {

TCapture::TCapture(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    width_ = client.right;
    height_ = client.bottom;
    if (width_ <= 0 || height_ <= 0) return;

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width_;
    bi.bmiHeader.biHeight = -height_;  // top-down rows
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    TWindowDC screen(nullptr);
    TMemoryDC memory(screen.Get());
    TBitmapOwner bitmap(CreateDIBSection(screen.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return;
    {
        TSelectObject select(memory.Get(), bitmap.Get());
        SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory.Get()), 0);
        SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
        GdiFlush();
    }
    const auto* p = static_cast<const DWORD*>(bits);
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        DWORD v = p[i];  // 0x00RRGGBB in a DIB
        pixels_[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
}

COLORREF TCapture::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFF;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

int TCapture::Count(COLORREF color, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Pixel(x, y) == color) ++n;
    return n;
}

RECT TCapture::Find(COLORREF color, int left, int top, int right, int bottom) const {
    RECT r{right, bottom, left, top};
    bool any = false;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Pixel(x, y) == color) {
                any = true;
                if (x < r.left) r.left = x;
                if (y < r.top) r.top = y;
                if (x + 1 > r.right) r.right = x + 1;
                if (y + 1 > r.bottom) r.bottom = y + 1;
            }
    return any ? r : RECT{0, 0, 0, 0};
}

}  // namespace formtest
