#include "support/base/VnBackup.h"

#include <mutex>
#include <set>

#include "support/base/VnFile.h"

namespace {

// The files whose copy this run has already written, spelled as FilePathKey gives them.
std::mutex g_mutex;
std::set<std::string> g_kept;

}  // namespace

std::string BackupPathOf(const std::string& path) { return path + ".bak"; }

bool KeepBackupOnce(const std::string& path) {
    const std::string resolved = ResolveIniPath(path);
    const std::string key = FilePathKey(resolved);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_kept.count(key) != 0) return true;
    std::string bytes;
    switch (ReadWholeFile(resolved, bytes)) {
        case TFileRead::Missing:
            return true;  // nothing to keep; the next rewrite's file is kept then
        case TFileRead::Failed:
            return false;
        case TFileRead::Ok:
            break;
    }
    if (!ReplaceFileAtomic(BackupPathOf(resolved), bytes)) return false;
    g_kept.insert(key);
    return true;
}
