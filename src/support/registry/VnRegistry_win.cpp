// The Win32 registry under TVnReg, read side only: keys are opened with KEY_READ, so a
// standard user can read keys below HKEY_LOCAL_MACHINE; nothing is ever written. Names and
// texts go through the Unicode entry points: a text value reads as UTF-8, so a path the
// ANSI code page cannot show arrives whole; other values read as their bytes.
#include <windows.h>

#include <cstring>

#include "support/base/IniUtf16.h"
#include "support/base/VnWide.h"
#include "support/registry/VnRegistry.h"
#include "support/registry/VnRegistryOs.h"

namespace {
HKEY AsHkey(TVnReg::Key k) { return reinterpret_cast<HKEY>(k); }

// On 64-bit Windows, HKEY_LOCAL_MACHINE\Software has a view for 64-bit and one for 32-bit
// programs, and each program sees its own. A machine key missing from this build's view is
// looked for in the other one, so either build finds a Total Commander of either width
// installed for all users. Keys opened below a key stay in its view; 32-bit Windows
// ignores the flag.
#ifdef _WIN64
constexpr REGSAM kOtherView = KEY_WOW64_32KEY;
#else
constexpr REGSAM kOtherView = KEY_WOW64_64KEY;
#endif

// The value's data as TVnReg reads it: a text value (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ)
// in UTF-8, its NULs kept; any other value as its bytes. False when it cannot be read.
bool ReadValueData(HKEY key, const std::wstring& name, std::string& data) {
    DWORD type = 0;
    DWORD n = 0;
    LONG rc = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &n);
    for (int attempt = 0; rc == ERROR_SUCCESS && attempt < 4; ++attempt) {
        std::string bytes(n, '\0');
        DWORD got = n;
        BYTE dummy = 0;  // a zero-sized read still needs an address, or it is a size query
        rc = RegQueryValueExW(key, name.c_str(), nullptr, &type,
                              n > 0 ? reinterpret_cast<BYTE*>(&bytes[0]) : &dummy, &got);
        if (rc == ERROR_MORE_DATA) {  // grown meanwhile: ask again with its new size
            n = got;
            rc = ERROR_SUCCESS;
            continue;
        }
        if (rc != ERROR_SUCCESS) return false;
        bytes.resize(got < n ? got : n);
        const bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
        data = text ? Utf16ToUtf8(bytes, false) : std::move(bytes);
        return true;
    }
    return false;
}

}  // namespace

TVnReg::Key TVnReg::CurrentUser() { return reinterpret_cast<Key>(HKEY_CURRENT_USER); }
TVnReg::Key TVnReg::LocalMachine() { return reinterpret_cast<Key>(HKEY_LOCAL_MACHINE); }

namespace vnreg_os {

bool OpenKey(TVnReg::Key base, const std::string& path, TVnReg::Key& out) {
    const std::wstring wide = Wide(path);
    HKEY key = nullptr;
    LONG rc = RegOpenKeyExW(AsHkey(base), wide.c_str(), 0, KEY_READ, &key);
    if (rc == ERROR_FILE_NOT_FOUND && AsHkey(base) == HKEY_LOCAL_MACHINE) {
        rc = RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide.c_str(), 0, KEY_READ | kOtherView, &key);
    }
    if (rc != ERROR_SUCCESS) return false;
    out = reinterpret_cast<TVnReg::Key>(key);
    return true;
}

bool CloseKey(TVnReg::Key key) { return RegCloseKey(AsHkey(key)) == ERROR_SUCCESS; }

bool QueryValue(TVnReg::Key key, const std::string& name, char* buffer, uint32_t& size) {
    std::string data;
    if (!ReadValueData(AsHkey(key), Wide(name), data)) return false;
    if (buffer != nullptr) {
        if (data.size() > size) return false;  // the buffer is too small, as the system says
        std::memcpy(buffer, data.data(), data.size());
    }
    size = static_cast<uint32_t>(data.size());
    return true;
}

}  // namespace vnreg_os
