// The undo journal of the deletes of one session: each entry holds the FTP list's bytes
// before one delete (a single delete or a bulk delete, one rewrite each) and what that
// delete left (its size and hash). Undo takes back the newest delete, and only while the
// file is exactly as that delete left it, so that nothing another program wrote since is
// ever lost; the old bytes go back in one atomic write.
//
// Use: after a delete has rewritten the list, Record(path, bytesBefore, bytesAfter, row);
// CanUndo() says whether a command may offer the undo; NewestRow() which row the undo
// brings back; Undo(path) takes back the newest delete and tells how it went. Clear() forgets
// everything (a path correction: the journal's entries describe another file).
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "support/base/VnFile.h"

namespace connlist {

enum class TUndoResult {
    Restored,       // the file holds its bytes from before the newest delete again
    NothingToUndo,  // the journal is empty
    OtherFile,      // the newest delete was of another path; nothing changed
    FileChanged,    // the file is not as the newest delete left it (or is gone); nothing changed
    ReadFailed,     // the file could not be read to check it; nothing changed
    WriteFailed,    // the file could not be written; it is unchanged
};

class TDeleteUndo {
public:
    // The journal keeps at most the last kMaxDeletes deletes, and of those only as many as
    // their bytes before take at most kMaxBytes together: beyond either bound the oldest go.
    // The newest delete is always kept, however large its file.
    static constexpr size_t kMaxDeletes = 16;
    static constexpr size_t kMaxBytes = size_t{16} << 20;

    TDeleteUndo() = default;
    explicit TDeleteUndo(size_t maxDeletes, size_t maxBytes = kMaxBytes)
        : maxDeletes_(maxDeletes), maxBytes_(maxBytes) {}

    // Notes a delete that rewrote the file at `path` from `before` to `after`; `firstRow` is
    // the row (0-based entry number in `before`) of the first entry it removed.
    void Record(const std::string& path, std::string before, const std::string& after,
                int firstRow = -1);
    // True when there is a delete to take back.
    bool CanUndo() const { return !entries_.empty(); }
    // How many deletes can be taken back, newest first.
    size_t Count() const { return entries_.size(); }
    // The first row the newest delete removed, which its undo brings back (-1: none known).
    int NewestRow() const { return entries_.empty() ? -1 : entries_.back().firstRow; }
    // Takes back the newest delete when it was of `path` and the file is exactly as it
    // left it: writes the bytes from before it atomically and forgets it. Any other result
    // leaves the file and the journal as they were.
    TUndoResult Undo(const std::string& path);
    // Forgets every delete.
    void Clear();

private:
    struct TEntry {
        std::string path;
        std::string before;
        TFileStamp after;  // the file as the delete left it
        int firstRow = -1;
    };
    void Trim();

    size_t maxDeletes_ = kMaxDeletes;
    size_t maxBytes_ = kMaxBytes;
    size_t bytes_ = 0;            // the sizes of every entry's bytes before, together
    std::deque<TEntry> entries_;  // oldest first
};

}  // namespace connlist
