// Random documents and random edits (fixed seeds): parsing and writing back without edits
// gives the same bytes, and after every edit a fresh parse of the written bytes answers
// every read exactly as the edited model does. Catches index and line-link faults that
// hand-written cases miss.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/ini/IniDocument.h"

namespace {

const char* const kNames[] = {"a", "A", "b", "key", "KEY", "k 2", "1", " b\t", "01", ""};
const char* const kSections[] = {"S", "s", "T", "x y", "1", " t "};

std::string RandomLine(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* const blanks[] = {"", " ", "\t", "  "};
    std::string line;
    switch (pick(8)) {
        case 0:
        case 1:
            line = std::string(blanks[pick(4)]) + "[" + blanks[pick(4)] + kSections[pick(6)] +
                   blanks[pick(4)] + "]" + (pick(4) == 0 ? " ; c" : "");
            break;
        case 2:
            line = ";" + std::string(kNames[pick(10)]) + "=c";
            break;
        case 3:
            line = pick(2) ? "" : "plain text";
            break;
        case 4:
            line = "[broken";
            break;
        default:
            line = std::string(blanks[pick(4)]) + kNames[pick(10)] + blanks[pick(4)] + "=" +
                   blanks[pick(4)] + (pick(3) == 0 ? "\"v\"" : "v" + std::to_string(pick(100))) +
                   blanks[pick(4)];
    }
    const char* const endings[] = {"\r\n", "\n", "\r\n", "", "\r"};
    return line + endings[pick(5)];
}

std::string Utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Every read the model offers, over all names the generator uses.
std::string AllReads(const TIniDocument& doc) {
    std::string out;
    for (const char* s : kSections) {
        for (const auto& name : doc.ListKeys(s)) out += name + "|";
        out += "#";
        for (const char* k : kNames) {
            out += doc.ReadString(s, k, "<none>") + (doc.KeyExists(s, k) ? "+" : "-");
        }
        out += "\n";
    }
    return out;
}

void RunRandomEdits(bool wide, unsigned seed) {
    std::mt19937 rng(seed);
    std::string ascii;
    const int lineCount = static_cast<int>(rng() % 12);
    for (int i = 0; i < lineCount; ++i) {
        std::string line = RandomLine(rng);
        // A line without an ending can only stand last.
        if (i + 1 < lineCount && line.back() != '\n') line += "\n";
        ascii += line;
    }
    const std::string bytes = wide ? Utf16(ascii) : ascii;
    TIniDocument doc(bytes);
    ASSERT_EQ(doc.Serialize(), bytes) << "seed " << seed;
    for (int step = 0; step < 12; ++step) {
        const char* s = kSections[rng() % 6];
        const char* k = kNames[rng() % 9];  // never the empty name in edits
        switch (rng() % 4) {
            case 0:
            case 1:
                doc.WriteString(s, k, (step % 3 ? "w" : " w ") + std::to_string(step));
                break;
            case 2:
                doc.DeleteKey(s, k);
                break;
            default:
                doc.EraseSection(s);
                break;
        }
        const std::string written = doc.Serialize();
        TIniDocument reparsed(written);
        ASSERT_EQ(AllReads(reparsed), AllReads(doc)) << "seed " << seed << " step " << step;
        ASSERT_EQ(reparsed.Serialize(), written);
    }
}

TEST(IniConsistencyTest, ByteFiles) {
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        RunRandomEdits(false, seed);
        if (HasFatalFailure()) return;
    }
}

TEST(IniConsistencyTest, Utf16Files) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RunRandomEdits(true, seed);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
