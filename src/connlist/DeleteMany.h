// Deleting entries of the FTP list, one or several at once: one check, one pass, one write;
// the sections a delete never erases; and the texts a delete shows (the not-synchronized
// message, the bulk question). The reading side (ConnList.h) knows nothing of deleting.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "connlist/ConnList.h"
#include "support/ini/VnIni.h"
#include "support/net/VnNetFailure.h"

namespace connlist {

// True for the sections the file manager keeps for itself in the list file (the list
// section, General, default, OldConnections, firewall, CertAlias, TimeZone, ServerType
// followed by a number, any name starting with "|"), compared as the engine looks names
// up. An entry named like one of them leaves the list, but the section is never erased.
bool IsOwnSection(TVnIni& ini, const std::string& name);

// The question before deleting one entry: "Delete the selected entry?", a blank line, then
// the entry's name and, on the next line, the detail its row shows (a password masked), so
// the user sees which entry goes. Lines end with CR LF.
std::string DeleteQuestion(const std::string& name, const std::string& detail);

// The text of the not-synchronized message for `fileName` and `rowName`.
std::string NotSyncMessage(const std::string& fileName, const std::string& rowName);

enum class TDeleteResult {
    Deleted,       // entry removed and file written
    OutOfSync,     // the file names another entry at that number; nothing changed
    WriteFailed,   // the file could not be written; it is unchanged
    BackupFailed,  // the step before the rewrite (the backup copy) failed; nothing changed
};
// The step before a delete's rewrite (the backup copy): false stops the delete.
using TBeforeRewrite = std::function<bool()>;

// A row to delete: its index in the list (0-based; it shows entry number row + 1) and the
// name it shows.
struct TRowToDelete {
    int row = -1;
    std::string name;
};

struct TDeleteManyOutcome {
    TDeleteResult result = TDeleteResult::OutOfSync;
    // OutOfSync: the first row whose name the file does not hold at its number, the name
    // the file holds there ("" when beyond the entries) and the row's name.
    int row = -1;
    std::string fileName;
    std::string rowName;
    // WriteFailed: why, in the platform's terms (FileErrorText); 0 when no reason is known.
    TFileError error = 0;
};

// Deletes the entries shown by `rows` (any order; a row given twice counts once). First
// checks that the file holds each row's name at its number, letter case counting; if one
// differs nothing is written. Then `beforeRewrite` runs (false stops with BackupFailed),
// and one pass renumbers the remaining entries 1..K in their order (only keys whose entry
// moves are written, keys K+1..N are removed), erases each deleted entry's section unless
// a remaining entry names it or the file manager keeps it for itself, and flushes once.
// A failed write leaves the file as it was (WriteFailed), and so does a file that exists
// but cannot be read (held open by another program without sharing, for instance): it is
// never written. No rows: nothing is written.
// `written`, when given, receives on Deleted the file's bytes before and after the write
// (both empty when no row was given), and is left alone otherwise.
TDeleteManyOutcome DeleteEntries(TVnIni& ini, const std::vector<TRowToDelete>& rows,
                                 const TBeforeRewrite& beforeRewrite = nullptr,
                                 TIniWrite* written = nullptr);

// A row the bulk delete asks about: the name it shows, why its latest check failed ("":
// not told) and the kind of that failure (None for one that is not the connect's, such as
// a greeting's).
struct TUnreachableRow {
    std::string name;
    std::string reason{};
    TNetFailure kind = TNetFailure::None;
};

// The question before deleting the unreachable entries `rows`: "Delete the N unreachable
// entries?" ("Delete the unreachable entry?" for one), a blank line, then the names one per
// line, at most 15 of them, each followed by " - " and its reason when it has one, then
// "... and M more" for the rest. With `noneReached` (no entry checked since the list was
// read could be reached) the question starts with a line saying this computer may be
// offline, and a blank line. When some of the failures are of a kind that may pass
// (NetFailureMayPass), a line saying how many, and that they are better checked again,
// follows the question, with a blank line before the names. Lines end with CR LF.
std::string DeleteUnreachableQuestion(const std::vector<TUnreachableRow>& rows,
                                      bool noneReached = false);

}  // namespace connlist
