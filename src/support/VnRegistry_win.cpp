// The Win32 registry under TVnReg, read side only: keys are opened with KEY_READ, so a
// standard user can read keys below HKEY_LOCAL_MACHINE; nothing is ever written.
#include <windows.h>

#include "support/VnRegistry.h"
#include "support/VnRegistryOs.h"

namespace {
HKEY AsHkey(TVnReg::Key k) { return reinterpret_cast<HKEY>(k); }
}  // namespace

TVnReg::Key TVnReg::CurrentUser() { return reinterpret_cast<Key>(HKEY_CURRENT_USER); }
TVnReg::Key TVnReg::LocalMachine() { return reinterpret_cast<Key>(HKEY_LOCAL_MACHINE); }

namespace vnreg_os {

bool OpenKey(TVnReg::Key base, const std::string& path, TVnReg::Key& out) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(AsHkey(base), path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    out = reinterpret_cast<TVnReg::Key>(key);
    return true;
}

bool CloseKey(TVnReg::Key key) { return RegCloseKey(AsHkey(key)) == ERROR_SUCCESS; }

bool QueryValue(TVnReg::Key key, const std::string& name, char* buffer, uint32_t& size) {
    DWORD n = size;
    const LONG rc = RegQueryValueExA(AsHkey(key), name.c_str(), nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(buffer), &n);
    if (rc != ERROR_SUCCESS) return false;
    size = n;
    return true;
}

}  // namespace vnreg_os
