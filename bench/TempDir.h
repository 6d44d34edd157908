// A fresh directory under the system's temporary directory, removed with its files.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// Joins the stem and a steady-clock tick count into a directory name, creates it on construction
// and deletes the tree on destruction, so its paths last only while the object lives.
class TTempDir {
public:
    explicit TTempDir(const std::string& stem) {
        namespace fs = std::filesystem;
        std::error_code ec;
        path_ = fs::temp_directory_path(ec) /
                (stem + "-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        // For an existing directory create_directories returns false without an error, so ok_
        // stays false and the destructor leaves it alone.
        ok_ = !ec && fs::create_directories(path_, ec) && !ec;
    }
    ~TTempDir() {
        std::error_code ec;
        if (ok_) std::filesystem::remove_all(path_, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    bool Ok() const { return ok_; }
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    bool ok_ = false;
};

inline bool WriteTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps "\r\n" from becoming "\r\r\n" on Windows.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushes before the test so a failed buffered write is reported.
    return static_cast<bool>(out.flush());
}

}  // namespace bench
