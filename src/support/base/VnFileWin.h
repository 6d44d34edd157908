// The Windows side of VnFile.h: the folder in which a bare INI file name lies.
#pragma once

#include <string>

// The Windows directory as GetWindowsDirectoryW gives it, in UTF-8 (a trailing backslash
// only for a drive's root, "C:\"), however long; empty when the system cannot tell.
std::string WindowsDir();
