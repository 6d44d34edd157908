#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/base/VnFile.h"
#include "support/base/VnOwnerPosix.h"

namespace {

std::atomic<unsigned> g_tempCounter{0};

// The directory part of `path` ("." when there is none).
std::string DirOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file a path finally names: a symbolic link is followed, so that replacing the file
// keeps the link.
std::string FinalPath(const std::string& path) {
    char buf[PATH_MAX];
    std::string current = path;
    for (int hops = 0; hops < 16; ++hops) {
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf - 1);
        if (n <= 0) break;
        std::string target(buf, static_cast<size_t>(n));
        if (target[0] != '/') target = DirOf(current) + "/" + target;
        current = target;
    }
    return current;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    TFdOwner owner(fd);
    ::fsync(fd);  // best effort: the rename itself has already happened
}

}  // namespace

std::string FileErrorText(TFileError error) {
    if (error == 0) return std::string();
    const char* text = std::strerror(static_cast<int>(error));
    return text && *text ? std::string(text) : "error " + std::to_string(error);
}

TFileRead ReadWholeFile(const std::string& path, std::string& bytes, TFileError* error) {
    bytes.clear();
    const auto failed = [error](int why) {
        if (error) *error = static_cast<TFileError>(why);
        return TFileRead::Failed;
    };
    // O_NONBLOCK: a FIFO in the file's place must not hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? TFileRead::Missing : failed(errno);
    TFdOwner owner(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return failed(EISDIR);
    if (static_cast<uint64_t>(st.st_size) > kMaxReadFileSize) return failed(EFBIG);
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            bytes.clear();
            return failed(why);
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    return TFileRead::Ok;
}

bool CanReplaceFile(const std::string& path, TFileError* error) {
    const auto refused = [error](int why) {
        if (error) *error = static_cast<TFileError>(why);
        return false;
    };
    if (path.empty()) return refused(ENOENT);
    const std::string target = FinalPath(path);
    // The new file is made beside the old one, so the directory must take new files too.
    // Mode bits are read rather than access(): a process running as root would pass
    // access() on files and folders that the user has made read-only.
    struct stat dirSt {};
    if (::stat(DirOf(target).c_str(), &dirSt) != 0) return refused(errno);
    if (!S_ISDIR(dirSt.st_mode)) return refused(ENOTDIR);
    if ((dirSt.st_mode & S_IWUSR) == 0) return refused(EACCES);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return refused(EISDIR);
        return (st.st_mode & S_IWUSR) != 0 || refused(EACCES);
    }
    return errno == ENOENT || refused(errno);
}

bool ReplaceFileAtomic(const std::string& path, const std::string& bytes, TFileError* error) {
    if (!CanReplaceFile(path, error)) return false;
    // The first failure's reason, taken before any clean-up can change errno.
    int why = 0;
    const auto note = [&why](bool ok) {
        if (!ok && why == 0) why = errno;
        return ok;
    };
    const auto failed = [&why, error] {
        if (error) *error = static_cast<TFileError>(why);
        return false;
    };
    const std::string target = FinalPath(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;

    // A fresh name beside the target; O_EXCL never takes over someone else's file.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++) +
               ".tmp";
        // 0666 under the umask, as any new file; an existing file's bits are copied below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return note(false) || failed();
    }
    if (fd < 0) return note(false) || failed();
    TFdOwner owner(fd);
    bool ok = note(WriteAll(fd, bytes));
    if (ok && exists) {
        ok = note(::fchmod(fd, st.st_mode & 07777) == 0);
        if (ok && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
            // Keeps the owner where the process may; otherwise the file becomes ours.
            (void)!::fchown(fd, st.st_uid, st.st_gid);
        }
    }
    ok = ok && note(::fsync(fd) == 0);
    ok = note(owner.Close()) && ok;
    ok = ok && note(::rename(temp.c_str(), target.c_str()) == 0);
    if (!ok) {
        ::unlink(temp.c_str());
        return failed();
    }
    SyncDirectory(DirOf(target));
    return true;
}

std::string ResolveIniPath(const std::string& name) {
    return name;  // a bare name is opened relative to the current directory
}

std::string FilePathKey(const std::string& path) { return path; }
