#include "ui/Clipboard.h"

#include <cstring>

#include "support/VnOwnerWin.h"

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

}  // namespace

bool SetClipboardText(HWND owner, const std::string& text) {
    TGlobalMemoryOwner block(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    if (!block.Get()) return false;
    void* p = GlobalLock(block.Get());
    if (!p) return false;
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block.Get());

    TClipboardOpen clipboard(owner);
    if (!clipboard.Ok() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_TEXT, block.Get())) return false;
    static_cast<void>(block.Release());  // the clipboard owns the block now
    return true;
}
