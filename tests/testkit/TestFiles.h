// Temporary directories and whole-file helpers for tests. Paths are UTF-8 on every platform.
#pragma once

#include <string>

// A fresh directory under the system's temporary directory, removed with its contents
// when the object goes.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    // The directory, with no trailing separator, in the platform's own separators.
    const std::string& Path() const { return path_; }
    // Path() + separator + name.
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

// The bytes of a file ("" when it cannot be read); `ok` tells which.
std::string ReadFileBytes(const std::string& path, bool* ok = nullptr);
// Replaces the file with `bytes`; false on failure.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
// Full path of a file under tests/fixtures.
std::string FixturePath(const std::string& name);
// Makes a file read-only (true) or writable again (false).
bool SetReadOnly(const std::string& path, bool readOnly);
