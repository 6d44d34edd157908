// The message box: the platform's box with backslash-n pairs turned into line breaks.
#include "support/base/VnUtf8.h"
#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLib.h"
#include "support/funclib/VnFuncLibWin.h"

namespace {

// A box is at most a screen wide, so a line (a name or a host read from the list file)
// is shown with at most this many characters and "..." after them; the platform would
// otherwise lay out and wrap all of it, megabytes perhaps, before the box appears.
constexpr size_t kMaxShownLine = 512;

std::string ShortenLongLines(const std::string& text) {
    std::string shown;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        size_t content = end;
        if (content > from && text[content - 1] == '\r') --content;
        if (content - from > kMaxShownLine) {  // more bytes than that: perhaps more characters
            const std::string line = text.substr(from, content - from);
            const std::string head = Utf8Prefix(line, kMaxShownLine);
            shown += head;
            if (head.size() < line.size()) shown += "...";
            shown.append(text, content, end - content);
        } else {
            shown.append(text, from, end - from);
        }
        if (end == text.size()) break;
        shown += '\n';
        from = end + 1;
    }
    return shown;
}

}  // namespace

int MsgBox(const std::string& text, const std::string& caption, uint32_t flags) {
    std::string shown = text;
    if (shown.find("\\n") != std::string::npos) ReplaceStr(shown, "\\n", "\r\n", 1, 0);
    return MsgBoxPlain(shown, caption, flags);
}

int MsgBoxPlain(const std::string& text, const std::string& caption, uint32_t flags) {
    const std::string shown = ShortenLongLines(text);
    TModalScope modal;
    return MessageBoxW(AppHandle, Wide(shown).c_str(), Wide(caption).c_str(),
                       flags | MB_SETFOREGROUND);
}
