#include "testkit/IniFuzzCheck.h"

#include <algorithm>
#include <vector>

#include "support/base/IniUtf16.h"
#include "support/ini/IniDocument.h"
#include "testkit/ShownBytes.h"

namespace {

// Names taken from a document, per kind; more only make a run slower, not stronger.
constexpr size_t kMaxPoolNames = 12;
// Keys listed by the model that are probed besides the pool.
constexpr size_t kMaxListedProbes = 24;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Printable form of a text for failure reports.
std::string Shown(std::string_view s) { return ShownBytes(s); }

void AddUnique(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void AddName(std::vector<std::string>& pool, const std::string& name) {
    if (pool.size() < kMaxPoolNames) AddUnique(pool, name);
}

struct TPools {
    std::vector<std::string> sections{"CONNECTIONS", "S"};
    std::vector<std::string> keys{"1", "host", "k", ""};
    std::vector<std::string> values{"", "v", " spaced ", "\"q\"", "'"};
};

// Section and key names as a reader of the file would see them. This scan is deliberately
// simpler than the parser: its names are only questions to ask, never expected answers.
void CollectNames(const std::string& ansi, TPools& pools) {
    size_t begin = 0;
    while (begin < ansi.size()) {
        size_t end = ansi.find('\n', begin);
        if (end == std::string::npos) end = ansi.size();
        const std::string line = Trimmed(std::string_view(ansi).substr(begin, end - begin));
        begin = end + 1;
        const size_t close = line.rfind(']');
        if (!line.empty() && line[0] == '[' && close != std::string::npos && close > 0) {
            AddName(pools.sections, Trimmed(std::string_view(line).substr(1, close - 1)));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            AddName(pools.keys, Trimmed(std::string_view(line).substr(0, eq)));
            AddName(pools.values, line.substr(eq + 1));
        }
    }
}

// The edit script: bytes read from the input's end, zero once used up.
class TScript {
public:
    explicit TScript(std::string_view data) : data_(data), pos_(data.size()) {}
    unsigned Byte() {
        if (pos_ == 0) return 0;
        return static_cast<unsigned char>(data_[--pos_]);
    }
    // A piece of the input (up to 24 bytes) from a place the script names.
    std::string Fragment() {
        const size_t len = Byte() % 25;
        const size_t from = data_.empty() ? 0 : (Byte() * 131u + Byte()) % data_.size();
        return std::string(data_.substr(from, len));
    }
    // An element of the pool, or (one chance more) a piece of the input.
    std::string Pick(const std::vector<std::string>& pool) {
        const size_t i = Byte() % (pool.size() + 1);
        return i < pool.size() ? pool[i] : Fragment();
    }

private:
    std::string_view data_;
    size_t pos_;
};

enum class TOp { Write, DeleteKey, EraseSection };

struct TEdit {
    TOp op;
    std::string section, key, value;
    std::string Describe() const {
        switch (op) {
            case TOp::Write:
                return "WriteString(" + Shown(section) + ", " + Shown(key) + ", " + Shown(value) +
                       ")";
            case TOp::DeleteKey:
                return "DeleteKey(" + Shown(section) + ", " + Shown(key) + ")";
            case TOp::EraseSection:
                return "EraseSection(" + Shown(section) + ")";
        }
        return {};
    }
};

// A UTF-16 file holds its text as UTF-8: text that is no UTF-8 cannot be stored there.
bool SurvivesUtf16(const std::string& text) {
    return Utf16ToUtf8(Utf8ToUtf16(text, false), false) == text;
}

// True when a file line can hold what the write asks for (see the header).
bool Storable(const TEdit& e, bool wide) {
    const std::string section = Trimmed(e.section), key = Trimmed(e.key);
    for (const std::string* t : {&section, &key, &e.value}) {
        if (t->find_first_of("\r\n") != std::string::npos) return false;  // a line break
        if (wide && !SurvivesUtf16(*t)) return false;
    }
    if (key.find('=') != std::string::npos) return false;
    if (!key.empty() && key[0] == ';') return false;
    if (!key.empty() && key[0] == '[' && (key + e.value).find(']') != std::string::npos) {
        return false;
    }
    return true;
}

void AppendField(std::string& out, std::string_view s) {
    out += std::to_string(s.size());
    out += ':';
    out.append(s.data(), s.size());
}

// Every answer a model gives to the questions; equal strings mean equal answers.
std::string Answers(const TIniDocument& doc, const std::vector<std::string>& sections,
                    const std::vector<std::vector<std::string>>& keysPerSection) {
    std::string out;
    for (size_t i = 0; i < sections.size(); ++i) {
        const std::string& s = sections[i];
        out += "\n[";
        AppendField(out, s);
        out += "] keys:";
        for (size_t size : {size_t{TIniDocument::kKeyListBufferSize}, size_t{9}}) {
            for (const auto& name : doc.ListKeys(s, size)) AppendField(out, name);
            out += '|';
        }
        for (const auto& k : keysPerSection[i]) {
            out += '\n';
            AppendField(out, k);
            out += doc.KeyExists(s, k) ? " exists " : " missing ";
            AppendField(out, doc.ReadString(s, k, "<default>"));
        }
    }
    return out;
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const size_t from = a.rfind('\n', i == 0 ? 0 : i - 1);
    const size_t start = from == std::string::npos ? 0 : from;
    return "edited model: " + Shown(a.substr(start, 160)) +
           "\n   parsed anew: " + Shown(b.substr(start, 160));
}

std::string CheckVariant(const char* title, const std::string& bytes, std::string_view script) {
    TIniDocument doc(bytes);
    if (doc.Serialize() != bytes) {
        return std::string(title) + ": writing back without edits changed the bytes";
    }
    const bool wide = doc.Wide();

    TPools pools;
    size_t bodyStart = 0;
    if (doc.Encoding() == TIniEncoding::Utf8Bom) bodyStart = 3;
    if (wide) bodyStart = 2;
    const std::string_view body = std::string_view(bytes).substr(bodyStart);
    const bool be = doc.Encoding() == TIniEncoding::Utf16BeBom;
    CollectNames(wide ? Utf16ToUtf8(body, be) : std::string(body), pools);

    TScript in(script);
    std::vector<TEdit> edits;
    const unsigned count = 1 + in.Byte() % 6;
    for (unsigned n = 0; n < count; ++n) {
        TEdit e;
        const unsigned op = in.Byte() % 4;
        e.op = op <= 1 ? TOp::Write : (op == 2 ? TOp::DeleteKey : TOp::EraseSection);
        e.section = in.Pick(pools.sections);
        e.key = in.Pick(pools.keys);
        e.value = in.Pick(pools.values);
        if (e.op == TOp::Write && !Storable(e, wide)) continue;
        edits.push_back(std::move(e));
    }

    // After every edit the written file must write back to itself; after the last one, the
    // file parsed anew must answer every question as the edited model does.
    std::string done, written;
    for (const TEdit& e : edits) {
        switch (e.op) {
            case TOp::Write:
                doc.WriteString(e.section, e.key, e.value);
                break;
            case TOp::DeleteKey:
                doc.DeleteKey(e.section, e.key);
                break;
            case TOp::EraseSection:
                doc.EraseSection(e.section);
                break;
        }
        done += "\n  " + e.Describe();
        written = doc.Serialize();
        if (TIniDocument(written).Serialize() != written) {
            return std::string(title) + ": the written file does not write back to itself" + done;
        }
    }
    if (edits.empty()) return {};
    const TIniDocument again(written);
    // The same questions to both models: the pool and edit names, plus what the edited
    // model lists.
    std::vector<std::string> sections = pools.sections;
    for (const TEdit& x : edits) AddUnique(sections, x.section);
    std::vector<std::vector<std::string>> keys;
    for (const auto& s : sections) {
        std::vector<std::string> k = pools.keys;
        for (const TEdit& x : edits) AddUnique(k, x.key);
        const auto listed = doc.ListKeys(s);
        for (size_t i = 0; i < listed.size() && i < kMaxListedProbes; ++i) AddUnique(k, listed[i]);
        keys.push_back(std::move(k));
    }
    const std::string model = Answers(doc, sections, keys);
    const std::string reparsed = Answers(again, sections, keys);
    if (model != reparsed) {
        return std::string(title) + ": the written file reads differently after" + done + "\n   " +
               FirstDifference(model, reparsed) + "\n  written: " + Shown(written);
    }
    return {};
}

// Each byte of `data` widened to a UTF-16 unit, with byte-order mark, in either order.
std::string Widened(std::string_view data, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : data) {
        out += bigEndian ? '\0' : c;
        out += bigEndian ? c : '\0';
    }
    return out;
}

}  // namespace

std::string CheckIniInput(std::string_view data) {
    const std::string raw(data);
    std::string r = CheckVariant("as given", raw, data);
    const bool startsWide = raw.size() >= 2 && raw[0] == '\xFF' && raw[1] == '\xFE';
    if (r.empty() && !startsWide) r = CheckVariant("as UTF-16 LE", Widened(data, false), data);
    if (r.empty() && !startsWide) r = CheckVariant("as UTF-16 BE", Widened(data, true), data);
    if (r.empty()) r = CheckVariant("after a UTF-8 byte-order mark", "\xEF\xBB\xBF" + raw, data);
    return r;
}
