#include "ui/Clipboard.h"

#include <cstring>

#include "support/VnWide.h"

namespace {

// Keeps the clipboard open for a scope.
class TClipboardOpen {
public:
    explicit TClipboardOpen(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~TClipboardOpen() {
        if (open_) CloseClipboard();
    }
    TClipboardOpen(const TClipboardOpen&) = delete;
    TClipboardOpen& operator=(const TClipboardOpen&) = delete;
    bool Ok() const { return open_; }

private:
    bool open_;
};

// Owns a global memory block until the clipboard takes it.
class TGlobalBlock {
public:
    explicit TGlobalBlock(size_t size) : mem_(GlobalAlloc(GMEM_MOVEABLE, size)) {}
    ~TGlobalBlock() {
        if (mem_) GlobalFree(mem_);
    }
    TGlobalBlock(const TGlobalBlock&) = delete;
    TGlobalBlock& operator=(const TGlobalBlock&) = delete;
    HGLOBAL Get() const { return mem_; }
    // The clipboard owns the block from now on.
    void Release() { mem_ = nullptr; }

private:
    HGLOBAL mem_;
};

}  // namespace

bool SetClipboardText(HWND owner, const std::string& text) {
    const std::wstring wide = Wide(text);
    TGlobalBlock block((wide.size() + 1) * sizeof(wchar_t));
    if (!block.Get()) return false;
    void* p = GlobalLock(block.Get());
    if (!p) return false;
    std::memcpy(p, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block.Get());

    TClipboardOpen clipboard(owner);
    if (!clipboard.Ok() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, block.Get())) return false;
    block.Release();
    return true;
}
