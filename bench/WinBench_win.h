// Windows helpers of the benchmarks. TFtpListRegistry points Total Commander's registry
// entry of the current user (in the benchmark's own Wine prefix) at an FTP list file, the
// way the program looks it up, and removes what it set when it goes. THandle owns a kernel
// handle.
#pragma once

#include <windows.h>

#include <string>

#include "support/base/VnOwnerWin.h"

namespace bench {

class TFtpListRegistry {
public:
    TFtpListRegistry() {
        HKEY key;
        existed_ = RegOpenKeyExA(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &key) == ERROR_SUCCESS;
        if (existed_) RegCloseKey(key);
    }
    ~TFtpListRegistry() {
        if (!set_) return;
        if (existed_) {
            HKEY key;
            if (RegOpenKeyExA(HKEY_CURRENT_USER, kPath, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
                RegDeleteValueA(key, "InstallDir");
                RegDeleteValueA(key, "FtpIniName");
                RegCloseKey(key);
            }
        } else {
            RegDeleteKeyA(HKEY_CURRENT_USER, kPath);
            RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Ghisler");
        }
    }
    TFtpListRegistry(const TFtpListRegistry&) = delete;
    TFtpListRegistry& operator=(const TFtpListRegistry&) = delete;

    // InstallDir = the file's directory, FtpIniName = ".\" + its name.
    bool PointAt(const std::string& dir, const std::string& fileName) {
        HKEY key;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return false;
        set_ = true;
        const std::string name = ".\\" + fileName;
        const bool ok =
            RegSetValueExA(key, "InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(dir.c_str()),
                           static_cast<DWORD>(dir.size() + 1)) == ERROR_SUCCESS &&
            RegSetValueExA(key, "FtpIniName", 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(name.c_str()),
                           static_cast<DWORD>(name.size() + 1)) == ERROR_SUCCESS;
        RegCloseKey(key);
        return ok;
    }

private:
    static constexpr const char* kPath = "Software\\Ghisler\\Total Commander";
    bool existed_ = false;
    bool set_ = false;
};

// Owns a kernel handle (process, thread, file); closes it when it goes.
using THandle = TFileHandleOwner;

}  // namespace bench
