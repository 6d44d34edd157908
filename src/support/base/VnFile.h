// Whole-file access for the INI engine: read a file into memory, check whether it may be
// replaced, and replace it atomically (the file on disk is always the old or the new one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The largest file ReadWholeFile reads (1 GiB): INI files are small, and anything near the
// address space is no INI file.
constexpr uint64_t kMaxReadFileSize = 0x40000000;

// Why a file operation failed, in the platform's own terms: the Windows error code
// (GetLastError), or errno on POSIX. 0: no reason known.
using TFileError = uint32_t;

// The platform's own words for `error` ("Access is denied.", "Sharing violation.", ...: the
// system's message text, FormatMessage on Windows, strerror on POSIX), without the line
// break at its end; "error N" when the system has no text for it; empty for 0.
std::string FileErrorText(TFileError error);

enum class TFileRead {
    Ok,       // `bytes` holds the whole file
    Missing,  // the file does not exist (reads as empty, may be created)
    Failed,   // the file exists but could not be read (must not be overwritten)
};

// Reads the whole file into `bytes` (emptied first). A file larger than kMaxReadFileSize
// fails. On Failed, `error` (when given) receives why.
TFileRead ReadWholeFile(const std::string& path, std::string& bytes, TFileError* error = nullptr);

// What a read of a file found: missing, unreadable, or the size and a hash of its bytes.
// The one test of "the file is unchanged since it was read": read it again, and it is
// unchanged when the new read's stamp equals the old one.
struct TFileStamp {
    TFileRead read = TFileRead::Missing;
    size_t size = 0;
    size_t hash = 0;

    // The stamp of a read that gave `read` and, when that is Ok, `bytes`.
    static TFileStamp Of(TFileRead read, const std::string& bytes) {
        TFileStamp stamp;
        stamp.read = read;
        if (read == TFileRead::Ok) {
            stamp.size = bytes.size();
            stamp.hash = std::hash<std::string_view>{}(bytes);
        }
        return stamp;
    }
    bool operator==(const TFileStamp& o) const {
        return read == o.read && size == o.size && hash == o.hash;
    }
    bool operator!=(const TFileStamp& o) const { return !(*this == o); }
};

// True when `path` may be written: its directory exists and the file is either missing
// or a regular file without the read-only mark (POSIX: the owner-write permission bit;
// the check looks at the bits, not at what the current user could do). On false, `error`
// (when given) receives why (a read-only file: ERROR_ACCESS_DENIED on Windows, as the system
// answers a write to it; EACCES on POSIX).
bool CanReplaceFile(const std::string& path, TFileError* error = nullptr);

// Writes `bytes` to a new temporary file in the directory of `path`, flushes it to disk
// and then puts it in the place of `path` in one step (a rename over the old file: the
// path holds the old file or the new one at every moment), keeping an existing file's
// attributes and creation time (permission bits on POSIX). While another program holds
// the file open, Windows may refuse the replace (Wine refuses it for any open handle).
// On any failure the temporary file is removed,
// `path` is left as it was, the result is false and `error` (when given) receives why.
bool ReplaceFileAtomic(const std::string& path, const std::string& bytes,
                       TFileError* error = nullptr);

// The path an INI file name stands for: a name without a directory part names a file in
// the Windows directory (on POSIX: the current directory); any other name, the empty one
// included, is kept.
std::string ResolveIniPath(const std::string& name);

// The one spelling of a path per file, for telling whether two resolved paths name the
// same file and for keying files in a set: on Windows, whose file names ignore letter case,
// the path with its letters folded as the platform folds names and every '/' read as '\';
// on POSIX the path as it is.
std::string FilePathKey(const std::string& path);
// True when the resolved paths `a` and `b` name the same file (their FilePathKey is equal).
inline bool SameFilePath(const std::string& a, const std::string& b) {
    return FilePathKey(a) == FilePathKey(b);
}
