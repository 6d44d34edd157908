// TVnReg's key handling and value reading over the platform's registry services.
#include "support/registry/VnRegistry.h"

#include <cstring>
#include <vector>

#include "support/registry/VnRegistryOs.h"

bool TVnReg::TOpenedKeyTraits::Close(Handle key) noexcept { return vnreg_os::CloseKey(key); }

TVnReg::TVnReg() : rootKey_(CurrentUser()), current_(rootKey_) {}

TVnReg::~TVnReg() { CloseKey(); }

void TVnReg::SetRootKey(Key root) {
    CloseKey();
    rootKey_ = root;
    current_ = root;
}

TVnReg::Key TVnReg::GetBaseKey(std::string& path) {
    if (path.empty() || path[0] == '\\') {
        if (!path.empty()) path.erase(0, 1);
        return rootKey_;
    }
    return current_;
}

bool TVnReg::OpenKeyAt(Key root, const std::string& path) {
    SetRootKey(root);
    if (!path.empty() && path != "\\") return OpenKey(path);
    return true;
}

bool TVnReg::OpenKey(const std::string& path) {
    std::string rest = path;
    const Key base = GetBaseKey(rest);
    if (rest.empty()) {
        if (base != current_) {
            CloseKey();
            current_ = base;
        }
        return true;
    }
    // The new key is opened before the old one is closed: a relative path is opened
    // below the key held now, which must still be valid for that.
    Key opened = 0;
    const bool ok = base != 0 && vnreg_os::OpenKey(base, rest, opened);
    CloseKey();
    if (ok) {
        opened_.Reset(opened);
        current_ = opened;
    }
    return ok;
}

bool TVnReg::CloseKey() {
    if (current_ == 0) return false;
    current_ = 0;
    return opened_.Close();
}

int TVnReg::GetValueSize(const std::string& name) {
    if (current_ == 0) return -1;
    uint32_t size = 0;
    if (!vnreg_os::QueryValue(current_, name, nullptr, size)) return -1;
    if (size > static_cast<uint32_t>(INT32_MAX)) return -1;
    return static_cast<int>(size);
}

bool TVnReg::ReadValue(const std::string& name, char* buffer, int size) {
    if (size < 0 || (size > 0 && buffer == nullptr)) return false;
    if (size > 0) std::memset(buffer, 0, static_cast<size_t>(size));
    if (current_ == 0) return false;
    // A zero-sized read still needs a buffer address, or it would be a size query.
    char dummy = 0;
    uint32_t n = static_cast<uint32_t>(size);
    return vnreg_os::QueryValue(current_, name, size > 0 ? buffer : &dummy, n);
}

std::string TVnReg::ReadString(const std::string& name, const std::string& def) {
    const int size = GetValueSize(name);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 0);
    if (!ReadValue(name, buffer.data(), size)) return def;
    // Up to the first zero byte; a value without one is taken whole.
    const void* zero = std::memchr(buffer.data(), 0, buffer.size());
    const size_t len =
        zero ? static_cast<size_t>(static_cast<const char*>(zero) - buffer.data()) : buffer.size();
    return std::string(buffer.data(), len);
}
