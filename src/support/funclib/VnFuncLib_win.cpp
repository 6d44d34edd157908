// The Windows half of VnFuncLib's portable interface: file system queries; and the
// program's own path.
#include <windows.h>

#include <vector>

#include "support/base/VnWide.h"
#include "support/funclib/VnFuncLib.h"
#include "support/funclib/VnFuncLibWin.h"

bool IsFile(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attrs = GetFileAttributesW(Wide(path).c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attrs = GetFileAttributesW(Wide(path).c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string ExePath(size_t firstSize) {
    // Paths reach 32767 characters at most; stop doubling well beyond that.
    const size_t kLimit = 1 << 16;
    std::vector<wchar_t> buf(firstSize > 0 ? firstSize : 1);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return std::string();
        if (n < buf.size()) return Utf8(std::wstring_view(buf.data(), n));
        if (buf.size() >= kLimit) return std::string();
        buf.resize(buf.size() * 2);  // cut short: try again with room for it
    }
}

std::string ExeDir() {
    const std::string path = ExePath();
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
