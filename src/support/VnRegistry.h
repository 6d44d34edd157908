// TVnReg: a read-only registry reader. On Windows it opens keys with KEY_READ and never
// writes; on other platforms every open fails, so every lookup falls back to asking the user.
#pragma once

#include <cstdint>
#include <string>

class TVnReg {
public:
    // Opaque key handle (an HKEY on Windows).
    using Key = uintptr_t;
    static Key CurrentUser();
    static Key LocalMachine();

    TVnReg();  // RootKey and CurrentKey are HKEY_CURRENT_USER; opens nothing
    ~TVnReg();
    TVnReg(const TVnReg&) = delete;
    TVnReg& operator=(const TVnReg&) = delete;

    void SetRootKey(Key root);
    // Root for paths that begin with "\" (one backslash removed), else the open key.
    Key GetBaseKey(std::string& path);
    bool OpenKeyAt(Key root, const std::string& path);
    bool OpenKey(const std::string& path);
    bool CloseKey();
    // Size of the value's data in bytes, or -1 when it cannot be queried.
    int GetValueSize(const std::string& name);
    bool ReadValue(const std::string& name, char* buffer, int size);
    // The value's bytes up to the first zero byte, or `def`.
    std::string ReadString(const std::string& name, const std::string& def);

    Key RootKey() const { return rootKey_; }
    Key CurrentKey() const { return currentKey_; }

private:
    Key rootKey_;
    Key currentKey_;
    bool ownsCurrent_ = false;  // CurrentKey was opened by us (not a root)
};
