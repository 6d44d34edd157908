// The Windows half of VnFuncLib's portable interface: file system queries.
#include "support/VnFuncLib.h"

#include <windows.h>

bool IsFile(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attrs = GetFileAttributesA(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
