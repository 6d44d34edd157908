#include "connlist/DeleteUndo.h"

#include <utility>

namespace connlist {

void TDeleteUndo::Record(const std::string& path, std::string before, const std::string& after,
                         std::vector<int> rows) {
    TEntry entry;
    entry.rows = std::move(rows);
    entry.path = path;
    entry.before = std::move(before);
    entry.after = TFileStamp::Of(TFileRead::Ok, after);
    bytes_ += entry.before.size();
    entries_.push_back(std::move(entry));
    Trim();
}

void TDeleteUndo::Trim() {
    // With maxBytes_ 100, entries of 60 and 150 bytes shrink to the 150 alone, which stays
    // although it is over the limit.
    while (entries_.size() > 1 && (entries_.size() > maxDeletes_ || bytes_ > maxBytes_)) {
        bytes_ -= entries_.front().before.size();
        entries_.pop_front();
    }
}

const std::vector<int>& TDeleteUndo::NewestRows() const {
    static const std::vector<int> kNone;
    return entries_.empty() ? kNone : entries_.back().rows;
}

TUndoResult TDeleteUndo::Undo(const std::string& path, TFileError* error) {
    if (entries_.empty()) return TUndoResult::NothingToUndo;
    const TEntry& newest = entries_.back();
    if (!SameFilePath(newest.path, path)) return TUndoResult::OtherFile;
    std::string now;
    const TFileRead read = ReadWholeFile(path, now, error);
    if (read == TFileRead::Failed) return TUndoResult::ReadFailed;
    // A file gone since is changed as well.
    if (TFileStamp::Of(read, now) != newest.after) return TUndoResult::FileChanged;
    if (!ReplaceFileAtomic(path, newest.before, error)) return TUndoResult::WriteFailed;
    bytes_ -= newest.before.size();
    entries_.pop_back();
    return TUndoResult::Restored;
}

void TDeleteUndo::Clear() {
    entries_.clear();
    bytes_ = 0;
}

}  // namespace connlist
