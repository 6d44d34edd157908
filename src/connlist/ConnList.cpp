#include "connlist/ConnList.h"

#include <unordered_set>

namespace connlist {

const char kSection[] = "CONNECTIONS";

bool IsOwnSection(TVnIni& ini, const std::string& name) {
    const std::string key = ini.NameKey(name);
    if (!key.empty() && key[0] == '|') return true;
    static const char* const kOwn[] = {kSection,   "General",   "default", "OldConnections",
                                       "firewall", "CertAlias", "TimeZone"};
    for (const char* own : kOwn) {
        if (key == ini.NameKey(own)) return true;
    }
    // "ServerType" followed by a number.
    const std::string prefix = ini.NameKey("ServerType");
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return false;
    }
    return true;
}

namespace {

// Entry k read in the file's own text: its name names its section exactly.
TEntry ReadEntryAsStored(TVnIni& ini, int k) {
    TEntry e;
    const std::string name = ReadEntryName(ini, k);
    e.host = ini.FileTextToAnsi(ini.ReadWholeString(name, "host", ""));
    e.name = ini.FileTextToAnsi(name);
    return e;
}

}  // namespace

int CountEntries(TVnIni& ini) {
    int n = 0;
    while (ini.KeyExists(kSection, std::to_string(n + 1))) ++n;
    return n;
}

std::string ReadEntryName(TVnIni& ini, int k) {
    return ini.ReadString(kSection, std::to_string(k), "");
}

std::string ReadEntryHost(TVnIni& ini, const std::string& name) {
    return ini.ReadString(name, "host", "");
}

TEntry ReadEntry(TVnIni& ini, int k) {
    const TFileTextView view(ini);
    return ReadEntryAsStored(ini, k);
}

std::vector<TEntry> ReadAllEntries(TVnIni& ini) {
    const TFileTextView view(ini);
    std::vector<TEntry> entries;
    for (int k = 1; ini.KeyExists(kSection, std::to_string(k)); ++k) {
        entries.push_back(ReadEntryAsStored(ini, k));
    }
    return entries;
}

std::string RowText(const TEntry& e) {
    // The row holds at most as much host text as a read of the value would.
    return e.name + '\t' + MaskHostPassword(e.host).substr(0, kValueReadCut);
}

std::string RowName(const std::string& rowText) {
    const size_t tab = rowText.find('\t');
    return tab == std::string::npos ? std::string() : rowText.substr(0, tab);
}

TDeleteOutcome DeleteEntry(TVnIni& ini, int s, const std::string& rowName,
                           const TBeforeRewrite& beforeRewrite) {
    // Names are handled in the file's own text, so that two names the code page shows
    // alike are never taken for one another.
    const TFileTextView view(ini);
    TDeleteOutcome out;
    const int n = CountEntries(ini);
    TStrList names;
    // The stored value texts, moved byte for byte when the entries are renumbered: a name
    // written back in its read form could name another section (quotes gone, cut short).
    std::vector<std::string> stored(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        names.Add(ReadEntryName(ini, k));
        ini.ReadRawValue(kSection, std::to_string(k), stored[static_cast<size_t>(k - 1)]);
    }

    // The row must show the name the file holds at that number, letter case counting.
    // A row beyond the file's entries is out of step too, with no file name to show.
    if (s < 0 || s >= n) {
        out.result = TDeleteResult::OutOfSync;
        return out;
    }
    out.fileName = ini.FileTextToAnsi(names[s]);
    if (out.fileName != rowName) {
        out.result = TDeleteResult::OutOfSync;
        return out;
    }
    if (beforeRewrite && !beforeRewrite()) {
        out.result = TDeleteResult::BackupFailed;
        return out;
    }

    bool written = ini.DeleteKey(kSection, std::to_string(n));
    // Erase the entry's own section only when no remaining number still names it
    // (otherwise that entry would silently lose its host), and never one of the sections
    // the file manager keeps for itself.
    std::unordered_set<std::string> remaining;
    for (int i = 0; i < n; ++i) {
        if (i != s) remaining.insert(ini.NameKey(names[i]));
    }
    if (!IsOwnSection(ini, names[s]) && remaining.count(ini.NameKey(names[s])) == 0) {
        written = ini.EraseSection(names[s]) && written;
    }
    for (int i = 0; i < n && written; ++i) {
        if (i == s) continue;
        const int key = i < s ? i + 1 : i;
        written = ini.WriteRawValue(kSection, std::to_string(key), stored[static_cast<size_t>(i)]);
    }
    if (written && ini.Flush()) {
        out.result = TDeleteResult::Deleted;
    } else {
        // All or nothing: the file keeps the entry, and nothing is written later.
        ini.DiscardChanges();
        out.result = TDeleteResult::WriteFailed;
    }
    return out;
}

std::string NotSyncMessage(const std::string& fileName, const std::string& rowName) {
    return "List is not synchronized, please refresh the list first.\r\n\r\n" + fileName + "\r\n" +
           rowName;
}

}  // namespace connlist
