#include "connlist/ConnList.h"

#include <unordered_set>

namespace connlist {

const char kSection[] = "CONNECTIONS";

bool IsOwnSection(const std::string& name) {
    const std::string key = TVnIni::NameKey(name);
    if (!key.empty() && key[0] == '|') return true;
    static const char* const kOwn[] = {kSection,   "General",   "default", "OldConnections",
                                       "firewall", "CertAlias", "TimeZone"};
    for (const char* own : kOwn) {
        if (key == TVnIni::NameKey(own)) return true;
    }
    // "ServerType" followed by a number.
    const std::string prefix = TVnIni::NameKey("ServerType");
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') return false;
    }
    return true;
}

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

std::vector<TEntry> ReadAllEntries(TVnIni& ini) {
    std::vector<TEntry> entries;
    for (int k = 1; ini.KeyExists(kSection, std::to_string(k)); ++k) {
        TEntry e;
        e.name = ReadEntryName(ini, k);
        e.host = ini.ReadWholeString(e.name, "host", "");
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string RowText(const TEntry& e) {
    // The row holds at most as much host text as a read of the value would.
    constexpr size_t kShownHost = 4095;
    return e.name + '\t' + MaskHostPassword(e.host).substr(0, kShownHost);
}

std::string RowName(const std::string& rowText) {
    const size_t tab = rowText.find('\t');
    return tab == std::string::npos ? std::string() : rowText.substr(0, tab);
}

TDeleteOutcome DeleteEntry(TVnIni& ini, int s, const std::string& rowName,
                           const TBeforeRewrite& beforeRewrite) {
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
    out.fileName = names[s];
    if (names[s] != rowName) {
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
        if (i != s) remaining.insert(TVnIni::NameKey(names[i]));
    }
    if (!IsOwnSection(rowName) && remaining.count(TVnIni::NameKey(rowName)) == 0) {
        written = ini.EraseSection(rowName) && written;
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
