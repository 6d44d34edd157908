// The POSIX half of VnFuncLib: file system queries.
#include <sys/stat.h>

#include "support/funclib/VnFuncLib.h"

bool IsFile(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    return !S_ISDIR(st.st_mode);
}

bool IsFolder(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode);
}
