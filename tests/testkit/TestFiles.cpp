#include "testkit/TestFiles.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::atomic<int> g_counter{0};

// Paths in and out are UTF-8 on every platform, as the program's own are.
fs::path PathOf(const std::string& utf8) { return fs::u8path(utf8); }
}  // namespace

TTempDir::TTempDir() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // g_counter gives each attempt in this process a new number, even when two stamps are
        // equal.
        fs::path p = fs::temp_directory_path() /
                     ("sitelark-test-" + std::to_string(stamp) + "-" + std::to_string(g_counter++));
        std::error_code ec;
        // False for a name that already exists, so an existing folder is not taken over; the next
        // attempt tries a new name.
        if (fs::create_directory(p, ec)) {
            path_ = p.u8string();
            return;
        }
    }
}

TTempDir::~TTempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // Read-only files left by a test must not keep the directory alive.
    const fs::path dir = PathOf(path_);
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
}

std::string TTempDir::File(const std::string& name) const {
    return (PathOf(path_) / PathOf(name)).u8string();
}

std::string ReadFileBytes(const std::string& path, bool* ok) {
    std::ifstream in(PathOf(path), std::ios::binary);
    // Lets the caller tell an empty file from one that cannot be opened, as both give an empty
    // string.
    if (ok) *ok = static_cast<bool>(in);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed here, so that bytes still buffered and a failed close count too.
    out.close();
    return static_cast<bool>(out);
}

std::string FixturePath(const std::string& name) {
    return std::string(SITELARK_FIXTURES) + "/" + name;
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code ec;
    const auto w = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Only the write bits are added or removed; read and execute permissions are not part of the
    // mask.
    fs::permissions(PathOf(path), w, readOnly ? fs::perm_options::remove : fs::perm_options::add,
                    ec);
    return !ec;
}
