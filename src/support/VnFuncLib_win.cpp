// The Windows half of VnFuncLib's portable interface: file system queries.
#include <windows.h>

#include "support/VnFuncLib.h"

bool IsFile(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attrs = GetFileAttributesA(path.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
