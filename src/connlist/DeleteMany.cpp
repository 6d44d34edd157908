#include "connlist/DeleteMany.h"

#include <algorithm>
#include <unordered_set>

namespace connlist {

namespace {

// The form in which the INI engine looks a section name up: blanks around it removed,
// ASCII letter case folded. Two names with the same key name the same section.
std::string SectionKey(const std::string& name) {
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const size_t last = name.find_last_not_of(" \t");
    std::string key = name.substr(first, last - first + 1);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// The sections the file manager keeps for itself in the list file, the list section among
// them: an entry named like one of them leaves the list, but its section stays.
bool IsOwnSection(const std::string& name) {
    const std::string key = SectionKey(name);
    if (!key.empty() && key[0] == '|') return true;
    static const char* const kOwn[] = {kSection,   "General",   "default", "OldConnections",
                                       "firewall", "CertAlias", "TimeZone"};
    for (const char* own : kOwn) {
        if (key == SectionKey(own)) return true;
    }
    const std::string prefix = SectionKey("ServerType");  // followed by a number
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The stored name of entry k, and its move to another number.
std::string ReadStoredName(TVnIni& ini, int k) { return ReadEntryName(ini, k); }
bool WriteStoredName(TVnIni& ini, int k, const std::string& stored) {
    return ini.WriteString(kSection, std::to_string(k), stored);
}

}  // namespace

TDeleteManyOutcome DeleteEntries(TVnIni& ini, const std::vector<TRowToDelete>& rows,
                                 const TBeforeRewrite& beforeRewrite) {
    TDeleteManyOutcome out;
    std::vector<TRowToDelete> sorted(rows);
    std::sort(sorted.begin(), sorted.end(),
              [](const TRowToDelete& a, const TRowToDelete& b) { return a.row < b.row; });
    sorted.erase(
        std::unique(sorted.begin(), sorted.end(),
                    [](const TRowToDelete& a, const TRowToDelete& b) { return a.row == b.row; }),
        sorted.end());

    const int n = CountEntries(ini);
    std::vector<std::string> names;
    std::vector<std::string> stored;
    for (int k = 1; k <= n; ++k) {
        names.push_back(ReadEntryName(ini, k));
        stored.push_back(ReadStoredName(ini, k));
    }

    // Every row must show the name the file holds at its number; the first that does not
    // is reported, and nothing is written.
    std::vector<bool> gone(static_cast<size_t>(n), false);
    for (const TRowToDelete& r : sorted) {
        const bool inFile = r.row >= 0 && r.row < n;
        if (!inFile || names[static_cast<size_t>(r.row)] != r.name) {
            out.result = TDeleteResult::OutOfSync;
            out.row = r.row;
            out.fileName = inFile ? names[static_cast<size_t>(r.row)] : std::string();
            out.rowName = r.name;
            return out;
        }
        gone[static_cast<size_t>(r.row)] = true;
    }
    if (sorted.empty()) {
        out.result = TDeleteResult::Deleted;
        return out;
    }
    if (beforeRewrite && !beforeRewrite()) {
        out.result = TDeleteResult::BackupFailed;
        return out;
    }

    std::unordered_set<std::string> remaining;
    for (int i = 0; i < n; ++i) {
        if (!gone[static_cast<size_t>(i)])
            remaining.insert(SectionKey(names[static_cast<size_t>(i)]));
    }
    bool written = true;
    // The remaining entries close up in their order; an entry that keeps its number is
    // not written at all.
    int k = 0;
    for (int i = 0; i < n && written; ++i) {
        if (gone[static_cast<size_t>(i)]) continue;
        ++k;
        if (k != i + 1) written = WriteStoredName(ini, k, stored[static_cast<size_t>(i)]);
    }
    for (int key = k + 1; key <= n && written; ++key) {
        written = ini.DeleteKey(kSection, std::to_string(key));
    }
    // A deleted entry's section goes unless a remaining entry still names it (it would lose
    // its host) or the file manager keeps it for itself.
    std::unordered_set<std::string> erased;
    for (const TRowToDelete& r : sorted) {
        if (!written) break;
        const std::string key = SectionKey(r.name);
        if (IsOwnSection(r.name) || remaining.count(key) != 0 || !erased.insert(key).second)
            continue;
        written = ini.EraseSection(r.name);
    }
    if (written && ini.Flush()) {
        out.result = TDeleteResult::Deleted;
    } else {
        // All or nothing: the file keeps every entry, and nothing is written later.
        ini.DiscardChanges();
        out.result = TDeleteResult::WriteFailed;
    }
    return out;
}

std::string DeleteUnreachableQuestion(const std::vector<std::string>& names) {
    constexpr size_t kShown = 15;
    std::string text = names.size() == 1
                           ? std::string("Delete the unreachable entry?")
                           : "Delete the " + std::to_string(names.size()) + " unreachable entries?";
    text += "\r\n";
    for (size_t i = 0; i < names.size() && i < kShown; ++i) text += "\r\n" + names[i];
    if (names.size() > kShown)
        text += "\r\n... and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

}  // namespace connlist
