#include "connlist/DeleteUndo.h"

#include <functional>
#include <string_view>
#include <utility>

#include "support/base/VnFile.h"

namespace connlist {

namespace {

size_t HashOf(const std::string& bytes) { return std::hash<std::string_view>{}(bytes); }

}  // namespace

void TDeleteUndo::Record(const std::string& path, std::string before, const std::string& after,
                         int firstRow) {
    TEntry entry;
    entry.firstRow = firstRow;
    entry.path = path;
    entry.before = std::move(before);
    entry.afterSize = after.size();
    entry.afterHash = HashOf(after);
    bytes_ += entry.before.size();
    entries_.push_back(std::move(entry));
    Trim();
}

void TDeleteUndo::Trim() {
    while (entries_.size() > 1 && (entries_.size() > maxDeletes_ || bytes_ > maxBytes_)) {
        bytes_ -= entries_.front().before.size();
        entries_.pop_front();
    }
}

TUndoResult TDeleteUndo::Undo(const std::string& path) {
    if (entries_.empty()) return TUndoResult::NothingToUndo;
    const TEntry& newest = entries_.back();
    if (!SameFilePath(newest.path, path)) return TUndoResult::OtherFile;
    std::string now;
    switch (ReadWholeFile(path, now)) {
        case TFileRead::Ok:
            break;
        case TFileRead::Missing:
            return TUndoResult::FileChanged;
        case TFileRead::Failed:
            return TUndoResult::ReadFailed;
    }
    if (now.size() != newest.afterSize || HashOf(now) != newest.afterHash) {
        return TUndoResult::FileChanged;
    }
    if (!ReplaceFileAtomic(path, newest.before)) return TUndoResult::WriteFailed;
    bytes_ -= newest.before.size();
    entries_.pop_back();
    return TUndoResult::Restored;
}

void TDeleteUndo::Clear() {
    entries_.clear();
    bytes_ = 0;
}

}  // namespace connlist
