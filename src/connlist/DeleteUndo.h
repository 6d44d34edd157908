// The undo journal of the deletes of one session: each entry holds the FTP list's bytes
// before one delete (a single delete or a bulk delete, one rewrite each) and what that
// delete left (its size and hash). Undo takes back the newest delete, and only while the
// file is exactly as that delete left it, so that nothing another program wrote since is
// ever lost; the old bytes go back in one atomic write.
//
// Use: after a delete has rewritten the list, Record(path, bytesBefore, bytesAfter, rows);
// CanUndo() says whether a command may offer the undo; NewestRows() which rows the undo
// brings back; Undo(path) takes back the newest delete and tells how it went. Clear() forgets
// everything (a path correction: the journal's entries describe another file).
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "support/base/VnFile.h"

namespace connlist {

enum class TUndoResult {
    Restored,       // the file holds its bytes from before the newest delete again
    NothingToUndo,  // the journal is empty
    OtherFile,      // the newest delete was of another file; nothing changed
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

    // Notes a delete that rewrote the file at `path` from `before` to `after`; `rows` are
    // the rows (0-based entry numbers in `before`) of the entries it removed, ascending.
    void Record(const std::string& path, std::string before, const std::string& after,
                std::vector<int> rows = {});
    // True when there is a delete to take back.
    bool CanUndo() const { return !entries_.empty(); }
    // How many deletes can be taken back, newest first.
    size_t Count() const { return entries_.size(); }
    // The rows the newest delete removed, ascending, which its undo brings back (none:
    // none known), and the first of them (-1: none known).
    const std::vector<int>& NewestRows() const;
    int NewestRow() const { return NewestRows().empty() ? -1 : NewestRows().front(); }
    // Takes back the newest delete when it was of the file at `path` (SameFilePath, the
    // list file record's rule of "the same file") and the file is exactly as it left it:
    // writes the bytes from before it atomically and forgets it. Any other result leaves
    // the file and the journal as they were; on ReadFailed and WriteFailed `error` (when
    // given) receives why, in the platform's terms.
    TUndoResult Undo(const std::string& path, TFileError* error = nullptr);
    // Forgets every delete.
    void Clear();

private:
    struct TEntry {
        std::string path;
        std::string before;
        TFileStamp after;  // the file as the delete left it
        std::vector<int> rows;
    };
    void Trim();

    size_t maxDeletes_ = kMaxDeletes;
    size_t maxBytes_ = kMaxBytes;
    size_t bytes_ = 0;            // the sizes of every entry's bytes before, together
    std::deque<TEntry> entries_;  // oldest first
};

}  // namespace connlist
