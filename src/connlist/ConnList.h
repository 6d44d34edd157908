// The FTP list file as Sitelark reads and rewrites it: section "CONNECTIONS" with keys
// 1..N naming one section per connection, each holding its "host" key.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/ini/VnIni.h"

namespace connlist {

extern const char kSection[];  // "CONNECTIONS"

// Entry count rule: keys 1, 2, 3, ... of "CONNECTIONS" up to the first missing number.
int CountEntries(TVnIni& ini);
// The entry count when "CONNECTIONS" also holds numbered keys (names of digits only) above
// the first missing number, entries the count rule leaves out; -1 when it holds none.
int CountBeforeGap(TVnIni& ini);
// Name of entry k (1-based): the value of key k in "CONNECTIONS" ("" when missing).
std::string ReadEntryName(TVnIni& ini, int k);

// Name of entry k as a row shows it: read in the file's own text and turned into UTF-8, so
// no character is lost to the ANSI code page; cut as every read is (CutAsRead of
// IniDocument.h: 4095 bytes of an ANSI or UTF-8 file's text, 4095 whole characters of a
// UTF-16 file's, never half of one).
std::string ReadShownName(TVnIni& ini, int k);

// An entry as the rows show it: name and host in UTF-8, no character lost to the ANSI code
// page (see TVnIni::FileTextToUtf8).
struct TEntry {
    // Read as ReadShownName reads it, so cut as every read is.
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
