// The message box: the platform's box with backslash-n pairs turned into line breaks.
#include "support/VnFuncLib.h"
#include "support/VnFuncLibWin.h"

int MsgBox(const std::string& text, const std::string& caption, uint32_t flags) {
    std::string shown = text;
    if (shown.find("\\n") != std::string::npos) ReplaceStr(shown, "\\n", "\r\n", 1, 0);
    return MsgBoxPlain(shown, caption, flags);
}

int MsgBoxPlain(const std::string& text, const std::string& caption, uint32_t flags) {
    TModalScope modal;
    return MessageBoxA(AppHandle, text.c_str(), caption.c_str(), flags | MB_SETFOREGROUND);
}
