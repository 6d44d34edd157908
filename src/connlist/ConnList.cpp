#include "connlist/ConnList.h"

#include <algorithm>

namespace connlist {

const char kSection[] = "CONNECTIONS";

namespace {

// Entry k read in the file's own text: its name names its section exactly.
TEntry ReadEntryAsStored(TVnIni& ini, int k) {
    TEntry e;
    const std::string name = ReadEntryName(ini, k);
    // Needs the file-text view that both callers set up first.
    e.host = ini.FileTextToUtf8(ini.ReadWholeString(name, "host", ""));
    e.name = ini.FileTextToUtf8(name);
    return e;
}

}  // namespace

int CountEntries(TVnIni& ini) {
    // A gap ends the count: keys 1, 2 and 4 give 2.
    int n = 0;
    while (ini.KeyExists(kSection, std::to_string(n + 1))) ++n;
    return n;
}

int CountBeforeGap(TVnIni& ini) {
    const int n = CountEntries(ini);
    const std::string gap = std::to_string(n + 1);
    TStrList keys;
    ini.ReadSectionKeys(kSection, keys);
    for (const std::string& key : keys.Items()) {
        if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) continue;
        const size_t lead = std::min(key.find_first_not_of('0'), key.size());
        const std::string digits = key.substr(lead);
        // Compared as numbers of any length, leading zeros aside: more digits is larger,
        // equal lengths compare as text.
        if (digits.size() > gap.size() || (digits.size() == gap.size() && digits > gap)) return n;
    }
    return -1;
}

std::string ReadEntryName(TVnIni& ini, int k) {
    return ini.ReadString(kSection, std::to_string(k), "");
}

std::string ReadShownName(TVnIni& ini, int k) {
    const TFileTextView view(ini);
    return ini.FileTextToUtf8(ReadEntryName(ini, k));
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

}  // namespace connlist
