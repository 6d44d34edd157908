// TVnReg: a read-only registry reader. On Windows it opens keys with KEY_READ and never
// writes; on other platforms every open fails, so every lookup falls back to asking the user.
#pragma once

#include <cstdint>
#include <string>

#include "support/base/VnOwner.h"

class TVnReg {
public:
    // Opaque key handle (an HKEY on Windows).
    using Key = uintptr_t;
    // The predefined roots HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, for SetRootKey and
    // OpenKeyAt. They are never closed. Elsewhere two distinct non-zero values below which
    // no key opens.
    static Key CurrentUser();
    static Key LocalMachine();

    TVnReg();  // RootKey and CurrentKey are HKEY_CURRENT_USER; opens nothing
    ~TVnReg();
    TVnReg(const TVnReg&) = delete;
    TVnReg& operator=(const TVnReg&) = delete;

    // Closes the held key, then RootKey and CurrentKey become `root`.
    void SetRootKey(Key root);
    // Root for paths that are empty or begin with "\" (one backslash removed), else the
    // open key.
    Key GetBaseKey(std::string& path);
    // SetRootKey(root), then OpenKey(path) unless `path` is empty or "\" (then the root
    // itself is current and the result is true).
    bool OpenKeyAt(Key root, const std::string& path);
    // Opens the existing key `path` (read-only) below GetBaseKey(path) as the current key;
    // an empty remainder makes the base itself current. The key held before is closed.
    // Never creates a key.
    bool OpenKey(const std::string& path);
    // Closes the held key (a root key is only let go, never closed); CurrentKey becomes 0.
    // False when no key was held or the close failed.
    bool CloseKey();
    // The value's data as this reader gives it: a text value (REG_SZ, REG_EXPAND_SZ,
    // REG_MULTI_SZ) in UTF-8 with its NULs kept, so a path the ANSI code page cannot show
    // arrives whole; a value of any other type as its bytes. That much of the type is
    // looked at; nothing else is.
    // Size of that data in bytes, the terminating NUL of a text included, or -1 when the
    // value cannot be queried.
    int GetValueSize(const std::string& name);
    // Zero-fills `size` bytes of `buffer`, then reads the value's data into it. False when
    // the value cannot be read or does not fit in `size` bytes.
    bool ReadValue(const std::string& name, char* buffer, int size);
    // The value's data up to the first zero byte (all of it when there is none), or `def`
    // when the value cannot be read or has grown between the size query and the read.
    std::string ReadString(const std::string& name, const std::string& def);

    Key RootKey() const { return rootKey_; }
    Key CurrentKey() const { return current_; }

private:
    // A key this reader opened, closed through the platform (a root key is never one).
    struct TOpenedKeyTraits {
        using Handle = Key;
        static Handle Invalid() noexcept { return 0; }
        static bool Close(Handle key) noexcept;
    };

    Key rootKey_;
    Key current_;                      // 0, a root key (not owned) or the key in `opened_`
    TOwner<TOpenedKeyTraits> opened_;  // the current key when this reader opened it
};
