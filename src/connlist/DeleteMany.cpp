#include "connlist/DeleteMany.h"

#include <algorithm>
#include <unordered_set>

namespace connlist {

TDeleteManyOutcome DeleteEntries(TVnIni& ini, const std::vector<TRowToDelete>& rows,
                                 const TBeforeRewrite& beforeRewrite) {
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
    bool written = true;
    // The remaining entries close up in their order; an entry that keeps its number is
    // not written at all.
    int k = 0;
    for (int i = 0; i < n && written; ++i) {
        if (gone[static_cast<size_t>(i)]) continue;
        ++k;
        if (k != i + 1)
            written = ini.WriteString(kSection, std::to_string(k), stored[static_cast<size_t>(i)]);
    }
    for (int key = k + 1; key <= n && written; ++key) {
        written = ini.DeleteKey(kSection, std::to_string(key));
    }
    // A deleted entry's section goes unless a remaining entry still names it (it would lose
    // its host) or the file manager keeps it for itself.
    std::unordered_set<std::string> erased;
    for (const TRowToDelete& r : sorted) {
        if (!written) break;
        const std::string& name = names[static_cast<size_t>(r.row)];
        const std::string key = ini.NameKey(name);
        if (IsOwnSection(ini, name) || remaining.count(key) != 0 || !erased.insert(key).second)
            continue;
        written = ini.EraseSection(name);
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

std::string DeleteUnreachableQuestion(const std::vector<std::string>& names,
                                      const std::vector<std::string>& reasons, bool noneReached) {
    constexpr size_t kShown = 15;
    std::string text = noneReached ? "None of the checked hosts could be reached: this computer "
                                     "may be offline.\r\n\r\n"
                                   : "";
    text += names.size() == 1
                ? std::string("Delete the unreachable entry?")
                : "Delete the " + std::to_string(names.size()) + " unreachable entries?";
    text += "\r\n";
    for (size_t i = 0; i < names.size() && i < kShown; ++i) {
        text += "\r\n" + names[i];
        if (i < reasons.size() && !reasons[i].empty()) text += " - " + reasons[i];
    }
    if (names.size() > kShown)
        text += "\r\n... and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

TDeleteOutcome DeleteEntry(TVnIni& ini, int s, const std::string& rowName,
                           const TBeforeRewrite& beforeRewrite) {
    // One entry is the multi-delete of one row: the same checks, renumbering and write.
    const TDeleteManyOutcome many = DeleteEntries(ini, {TRowToDelete{s, rowName}}, beforeRewrite);
    TDeleteOutcome out;
    out.result = many.result;
    out.fileName = many.result == TDeleteResult::OutOfSync ? many.fileName : rowName;
    return out;
}

}  // namespace connlist
