// The FTP list file as Sitelark reads and rewrites it: section "CONNECTIONS" with keys
// 1..N naming one section per connection, each holding its "host" key.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/VnIni.h"

namespace connlist {

extern const char kSection[];  // "CONNECTIONS"
// The characters a read of a value delivers; longer stored values are cut there.
constexpr size_t kValueReadCut = 4095;

// Entry count rule: keys 1, 2, 3, ... of "CONNECTIONS" up to the first missing number.
int CountEntries(TVnIni& ini);
// Name of entry k (1-based): the value of key k in "CONNECTIONS" ("" when missing).
std::string ReadEntryName(TVnIni& ini, int k);

// Name of entry k as a row shows it: in UTF-8, every character the file holds kept.
std::string ReadShownName(TVnIni& ini, int k);

// An entry as the rows show it: name and host in UTF-8, every character the file holds
// kept (see TVnIni::FileTextToUtf8).
struct TEntry {
    std::string name;
    // The whole stored host value, not cut to what a read delivers: a password is masked
    // from the whole value, so that one cut short by a read (its "@" beyond the cut) never
    // shows in a row.
    std::string host;
};
// Entry k (1-based) read by its number: the host comes from the section the stored name
// names, also where the ANSI code page shows two names alike. For the scan.
TEntry ReadEntry(TVnIni& ini, int k);
// Counts by the entry count rule and reads every entry in order, as ReadEntry does.
std::vector<TEntry> ReadAllEntries(TVnIni& ini);

// A result list row's text: the entry's name, one TAB, the detail text.
std::string RowText(const std::string& name, const std::string& detail);
// A fresh row text: name, TAB, host value with any password masked, cut to the 4095
// characters a read delivers.
std::string RowText(const TEntry& e);
// The name part of a row text: everything before the first TAB ("" without a TAB).
std::string RowName(const std::string& rowText);
// The detail part of a row text: everything after the first TAB, later TABs included
// (the whole text without a TAB).
std::string RowDetail(const std::string& rowText);

// True for the sections the file manager keeps for itself in the list file (the list
// section, General, default, OldConnections, firewall, CertAlias, TimeZone, ServerType
// followed by a number, any name starting with "|"), compared as the engine looks names
// up. An entry named like one of them leaves the list, but the section is never erased.
bool IsOwnSection(TVnIni& ini, const std::string& name);

enum class TDeleteResult {
    Deleted,       // entry removed and file written
    OutOfSync,     // the file names another entry at that number; nothing changed
    WriteFailed,   // the file could not be written; it is unchanged
    BackupFailed,  // the step before the rewrite (the backup copy) failed; nothing changed
};
struct TDeleteOutcome {
    TDeleteResult result = TDeleteResult::OutOfSync;
    std::string fileName;  // the name the file holds at that number ("" when beyond N)
};
// Deletes entry s+1 (row s) whose row shows `rowName`: checks that the file holds the same
// name at that number, then removes key N, erases the entry's section unless another
// remaining entry names it or it is one of the file manager's own sections (the list
// section, General, default, OldConnections, firewall, CertAlias, TimeZone, ServerType
// followed by a number, any name starting with "|"), moves the stored name texts behind it
// one number down byte for byte, and flushes.
// `beforeRewrite`, when given, runs once the names agree and before anything is written;
// false from it stops the delete with BackupFailed.
using TBeforeRewrite = std::function<bool()>;
TDeleteOutcome DeleteEntry(TVnIni& ini, int s, const std::string& rowName,
                           const TBeforeRewrite& beforeRewrite = nullptr);

// The text of the not-synchronized message for `fileName` and `rowName`.
std::string NotSyncMessage(const std::string& fileName, const std::string& rowName);

// Puts `ini` in its file-text view for the life of this object: names are read and
// written in the file's own text, so two names the code page shows alike stay apart.
class TFileTextView {
public:
    explicit TFileTextView(TVnIni& ini) : ini_(ini), was_(ini.UsesFileText()) {
        ini_.UseFileText(true);
    }
    ~TFileTextView() { ini_.UseFileText(was_); }
    TFileTextView(const TFileTextView&) = delete;
    TFileTextView& operator=(const TFileTextView&) = delete;

private:
    TVnIni& ini_;
    bool was_;
};

}  // namespace connlist
