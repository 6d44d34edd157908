#include "connlist/DeleteMany.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "support/net/VnNetFailure.h"

namespace connlist {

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

std::string DeleteQuestion(const std::string& name, const std::string& detail) {
    return "Delete the selected entry?\r\n\r\n" + name + "\r\n" + detail;
}

std::string NotSyncMessage(const std::string& fileName, const std::string& rowName) {
    return "List is not synchronized, please refresh the list first.\r\n\r\n" + fileName + "\r\n" +
           rowName;
}

TDeleteManyOutcome DeleteEntries(TVnIni& ini, const std::vector<TRowToDelete>& rows,
                                 const TBeforeRewrite& beforeRewrite, TIniWrite* written) {
    // Names are handled in the file's own text, as the single Delete does.
    const TFileTextView view(ini);
    TDeleteManyOutcome out;
    std::vector<TRowToDelete> sorted(rows);
    std::sort(sorted.begin(), sorted.end(),
              [](const TRowToDelete& a, const TRowToDelete& b) { return a.row < b.row; });
    sorted.erase(
        std::unique(sorted.begin(), sorted.end(),
                    [](const TRowToDelete& a, const TRowToDelete& b) { return a.row == b.row; }),
        sorted.end());

    // A file that cannot be read reads as empty: its rows are not out of step, it just
    // cannot be written.
    if (ini.Unreadable()) {
        out.result = TDeleteResult::WriteFailed;
        out.error = ini.LastError();
        return out;
    }
    const int n = CountEntries(ini);
    std::vector<std::string> names;
    std::vector<std::string> stored;
    // The stored value texts, moved byte for byte when the entries close up: a name written
    // back in its read form could name another section (quotes gone, cut short).
    for (int k = 1; k <= n; ++k) {
        names.push_back(ReadEntryName(ini, k));
        stored.emplace_back();
        ini.ReadRawValue(kSection, std::to_string(k), stored.back());
    }

    // Every row must show the name the file holds at its number; the first that does not
    // is reported, and nothing is written.
    std::vector<bool> gone(static_cast<size_t>(n), false);
    for (const TRowToDelete& r : sorted) {
        const bool inFile = r.row >= 0 && r.row < n;
        const std::string fileName =
            inFile ? ini.FileTextToUtf8(names[static_cast<size_t>(r.row)]) : std::string();
        if (!inFile || fileName != r.name) {
            out.result = TDeleteResult::OutOfSync;
            out.row = r.row;
            out.fileName = fileName;
            out.rowName = r.name;
            return out;
        }
        gone[static_cast<size_t>(r.row)] = true;
    }
    if (sorted.empty()) {
        out.result = TDeleteResult::Deleted;
        if (written) *written = TIniWrite{};
        return out;
    }
    if (beforeRewrite && !beforeRewrite()) {
        out.result = TDeleteResult::BackupFailed;
        return out;
    }

    std::unordered_set<std::string> remaining;
    for (int i = 0; i < n; ++i) {
        if (!gone[static_cast<size_t>(i)])
            remaining.insert(ini.NameKey(names[static_cast<size_t>(i)]));
    }
    bool ok = true;
    // The remaining entries close up in their order; an entry that keeps its number is
    // not written at all.
    int k = 0;
    for (int i = 0; i < n && ok; ++i) {
        if (gone[static_cast<size_t>(i)]) continue;
        ++k;
        if (k != i + 1)
            ok = ini.WriteString(kSection, std::to_string(k), stored[static_cast<size_t>(i)]);
    }
    for (int key = k + 1; key <= n && ok; ++key) {
        ok = ini.DeleteKey(kSection, std::to_string(key));
    }
    // A deleted entry's section goes unless a remaining entry still names it (it would lose
    // its host) or the file manager keeps it for itself.
    std::unordered_set<std::string> erased;
    for (const TRowToDelete& r : sorted) {
        if (!ok) break;
        const std::string& name = names[static_cast<size_t>(r.row)];
        const std::string key = ini.NameKey(name);
        if (IsOwnSection(ini, name) || remaining.count(key) != 0 || !erased.insert(key).second)
            continue;
        ok = ini.EraseSection(name);
    }
    TIniWrite write;
    if (ok && ini.Flush(write)) {
        out.result = TDeleteResult::Deleted;
        if (written) *written = std::move(write);
    } else {
        // All or nothing: the file keeps every entry, and nothing is written later.
        out.error = ini.LastError();
        ini.DiscardChanges();
        out.result = TDeleteResult::WriteFailed;
    }
    return out;
}

std::string DeleteUnreachableQuestion(const std::vector<TUnreachableRow>& rows, bool noneReached) {
    constexpr size_t kShown = 15;
    std::string text = noneReached ? "None of the checked hosts could be reached: this computer "
                                     "may be offline.\r\n\r\n"
                                   : "";
    // The question comes first, then a word on rows whose check may pass by itself (they
    // are better checked again than deleted), then the names.
    text += rows.size() == 1
                ? std::string("Delete the unreachable entry?")
                : "Delete the " + std::to_string(rows.size()) + " unreachable entries?";
    text += "\r\n";
    const size_t mayPass =
        static_cast<size_t>(std::count_if(rows.begin(), rows.end(), [](const TUnreachableRow& r) {
            return NetFailureMayPass(r.kind);
        }));
    if (mayPass > 0) {
        text += rows.size() == 1 ? std::string("\r\nIt failed")
                                 : "\r\n" + std::to_string(mayPass) + " of them failed";
        text += " for a reason that may pass (no name server, no network, a time-out): check ";
        text += mayPass == 1 ? "it" : "them";
        text += " again before deleting.\r\n";
    }
    for (size_t i = 0; i < rows.size() && i < kShown; ++i) {
        text += "\r\n" + rows[i].name;
        if (!rows[i].reason.empty()) text += " - " + rows[i].reason;
    }
    if (rows.size() > kShown)
        text += "\r\n... and " + std::to_string(rows.size() - kShown) + " more";
    return text;
}

}  // namespace connlist
