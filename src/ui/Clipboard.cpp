/*
 * Copies text as UTF-16 into a global memory block and hands that block to the clipboard. The
 * block is filled before the clipboard is opened and emptied, so a failed allocation leaves the
 * old content alone. A scope object closes the clipboard again on success and failure alike.
 */
#include "ui/Clipboard.h"

#include <cstring>

#include "support/base/VnOwnerWin.h"
#include "support/base/VnWide.h"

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
    const std::wstring wide = Wide(text);
    // One unit more for the terminating zero: "abc" takes 4 units, 8 bytes.
    TGlobalMemoryOwner block(GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t)));
    if (!block.Get()) return false;
    void* p = GlobalLock(block.Get());
    if (!p) return false;
    std::memcpy(p, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block.Get());

    TClipboardOpen clipboard(owner);
    if (!clipboard.Ok() || !EmptyClipboard()) return false;
    if (!SetClipboardData(CF_UNICODETEXT, block.Get())) return false;
    // Only a successful SetClipboardData takes the block over, so it is let go here and not
    // earlier.
    static_cast<void>(block.Release());  // the clipboard owns the block now
    return true;
}
