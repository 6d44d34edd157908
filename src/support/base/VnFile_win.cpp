#include <windows.h>

#include <iterator>
#include <string_view>
#include <vector>

#include "support/base/VnCaseFold.h"
#include "support/base/VnFile.h"
#include "support/base/VnFileWin.h"
#include "support/base/VnOwnerWin.h"
#include "support/base/VnWide.h"

namespace {

using THandle = TFileHandleOwner;

// The most bytes one WriteFile call is given (256 MiB), well inside its 32-bit count.
constexpr size_t kWriteChunk = 0x10000000;

// The directory part of `path` with its trailing separator removed ("." when none).
std::string DirOf(const std::string& path) {
    const auto sep = path.find_last_of("\\/:");
    if (sep == std::string::npos) return ".";
    if (path[sep] == ':') return path.substr(0, sep + 1) + ".";
    if (sep == 0 || (sep == 2 && path[1] == ':')) return path.substr(0, sep + 1);
    return path.substr(0, sep);
}

bool IsDirectory(const std::string& path) {
    const DWORD attr = GetFileAttributesW(Wide(path).c_str());
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool WriteAll(HANDLE h, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(
            bytes.size() - done > kWriteChunk ? kWriteChunk : bytes.size() - done);
        DWORD written = 0;
        if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

std::string FileErrorText(TFileError error) {
    if (error == 0) return std::string();
    wchar_t buf[512] = {};
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, buf, static_cast<DWORD>(std::size(buf)), nullptr);
    std::wstring_view text(buf, n);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.remove_suffix(1);
    if (text.empty()) return "error " + std::to_string(error);
    return Utf8(text);
}

TFileRead ReadWholeFile(const std::string& path, std::string& bytes, TFileError* error) {
    bytes.clear();
    const auto failed = [error](DWORD why) {
        if (error) *error = why;
        return TFileRead::Failed;
    };
    THandle file(CreateFileW(Wide(path).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        const DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? TFileRead::Missing
                                                                          : failed(err);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size)) return failed(GetLastError());
    if (size.QuadPart < 0 || static_cast<uint64_t>(size.QuadPart) > kMaxReadFileSize)
        return failed(ERROR_FILE_TOO_LARGE);
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), &bytes[done], static_cast<DWORD>(bytes.size() - done), &got,
                      nullptr)) {
            const DWORD err = GetLastError();
            bytes.clear();
            return failed(err);
        }
        if (got == 0) break;  // the file shrank meanwhile
        done += got;
    }
    bytes.resize(done);
    // Appended meanwhile: take the rest too.
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(file.Get(), buf, sizeof buf, &got, nullptr) && got > 0) {
        bytes.append(buf, got);
    }
    return TFileRead::Ok;
}

bool CanReplaceFile(const std::string& path, TFileError* error) {
    const auto refused = [error](DWORD why) {
        if (error) *error = why;
        return false;
    };
    if (path.empty()) return refused(ERROR_INVALID_NAME);
    const DWORD attr = GetFileAttributesW(Wide(path).c_str());
    if (attr != INVALID_FILE_ATTRIBUTES) {
        if (attr & FILE_ATTRIBUTE_DIRECTORY) return refused(ERROR_ACCESS_DENIED);
        // What the system answers a write to a read-only file (its own words for
        // ERROR_FILE_READ_ONLY are missing from some systems, Wine's among them).
        if (attr & FILE_ATTRIBUTE_READONLY) return refused(ERROR_ACCESS_DENIED);
        return true;
    }
    const DWORD err = GetLastError();
    if (err != ERROR_FILE_NOT_FOUND) return refused(err);
    return IsDirectory(DirOf(path)) || refused(ERROR_PATH_NOT_FOUND);
}

bool ReplaceFileAtomic(const std::string& path, const std::string& bytes, TFileError* error) {
    if (!CanReplaceFile(path, error)) return false;
    // The first failure's reason, taken before any clean-up can change the last error.
    DWORD why = 0;
    const auto note = [&why](bool ok) {
        if (!ok && why == 0) why = GetLastError();
        return ok;
    };
    const std::wstring target = Wide(path);
    WIN32_FILE_ATTRIBUTE_DATA old{};
    const bool exists = GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &old) != FALSE;

    // GetTempFileNameW creates the file under a fresh name, so nobody else's file is used.
    wchar_t temp[MAX_PATH + 16] = {};
    if (!note(GetTempFileNameW(Wide(DirOf(path)).c_str(), L"slk", 0, temp) != 0)) {
        if (error) *error = why;
        return false;
    }
    bool ok;
    {
        THandle file(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        ok = note(file.Valid()) && note(WriteAll(file.Get(), bytes)) &&
             note(FlushFileBuffers(file.Get()) != FALSE);
        // The new file takes the old one's place, so it keeps the old creation time.
        if (ok && exists) SetFileTime(file.Get(), &old.ftCreationTime, nullptr, nullptr);
        ok = note(file.Close()) && ok;
    }
    if (ok && exists) {
        // The rename below carries no attributes over, so the new file gets them beforehand.
        const DWORD keep = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
        if (old.dwFileAttributes & keep) SetFileAttributesW(temp, old.dwFileAttributes & keep);
    }
    // A rename that replaces the target in one step: the path holds the old file or the new
    // one at every moment. (ReplaceFileW does not promise that: Wine's removes the old file
    // first, leaving a moment with no file at the path.)
    ok = ok && note(MoveFileExW(temp, target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE);
    if (!ok) {
        DeleteFileW(temp);
        if (error) *error = why;
    }
    return ok;
}

std::string WindowsDir() {
    std::vector<wchar_t> buf(MAX_PATH + 1);
    UINT n = GetWindowsDirectoryW(buf.data(), static_cast<UINT>(buf.size()));
    if (n >= buf.size()) {  // too small: n is the size needed, the NUL included
        buf.resize(n);
        n = GetWindowsDirectoryW(buf.data(), static_cast<UINT>(buf.size()));
        if (n >= buf.size()) return std::string();
    }
    return Utf8(std::wstring_view(buf.data(), n));
}

std::string ResolveIniPath(const std::string& name) {
    if (name.empty()) return name;  // names no file, not the Windows folder
    if (name.find_first_of("\\/:") != std::string::npos) return name;
    std::string out = WindowsDir();
    if (out.empty()) return name;
    if (out.back() != '\\') out += '\\';
    return out + name;
}

std::string FilePathKey(const std::string& path) {
    std::string slashes = path;
    for (char& c : slashes)
        if (c == '/') c = '\\';
    return FoldText(slashes, TTextCoding::Utf8);
}
