#include "support/ini/VnIni.h"

#include <atomic>
#include <exception>
#include <utility>

#include "support/base/IniUtf16.h"
#include "support/base/VnCodePage.h"
#include "support/base/VnFile.h"
#include "support/base/VnNumber.h"
#include "support/ini/IniDocument.h"

namespace {

// Shared by every TVnIni in the process, hence atomic. Only the loading read in Doc() counts; the
// comparison read in FlushWith does not.
std::atomic<uint64_t> g_fileReads{0};
std::atomic<uint64_t> g_fileWrites{0};

}  // namespace

TIniIoCounts IniIoCounts() {
    TIniIoCounts c;
    c.fileReads = g_fileReads.load();
    c.fileWrites = g_fileWrites.load();
    return c;
}

TVnIni::TVnIni(std::string fileName)
    : fileName_(std::move(fileName)), uncaughtAtStart_(std::uncaught_exceptions()) {}

TVnIni::~TVnIni() {
    // Comparing with the count at construction, not with zero, lets an object made during stack
    // unwinding still flush when it ends normally.
    if (std::uncaught_exceptions() > uncaughtAtStart_) return;
    try {
        Flush();
    } catch (...) {
        // Out of memory while building the file: the old file stays as it was.
    }
}

TIniDocument& TVnIni::Doc() {
    if (!loaded_) {
        resolvedPath_ = ResolveIniPath(fileName_);
        std::string bytes;
        const TFileRead r = ReadWholeFile(resolvedPath_, bytes, &error_);
        if (r == TFileRead::Ok) ++g_fileReads;
        loadedAs_ = TFileStamp::Of(r, bytes);
        // A file that exists but cannot be read reads as empty and is never overwritten.
        unreadable_ = r == TFileRead::Failed;
        doc_ = r == TFileRead::Ok ? std::make_unique<TIniDocument>(bytes)
                                  : std::make_unique<TIniDocument>();
        loaded_ = true;
    }
    return *doc_;
}

// fileText_ is tested first, so the file-text view is decided without loading the file.
bool TVnIni::PassesThrough() { return fileText_ || !Doc().Wide() || AnsiCodePageIsUtf8(); }

// The returned view may point into `text`, `storage` or a shownAs_ entry. Each argument of a call
// therefore needs its own storage string, which must outlive the view.
std::string_view TVnIni::In(const std::string& text, std::string& storage) {
    if (PassesThrough()) return text;
    const auto f = shownAs_.find(text);
    if (f != shownAs_.end() && !f->second.empty()) return f->second;
    storage = Utf16ToUtf8(AnsiToUtf16Le(text), false);
    return storage;
}

std::string TVnIni::Out(std::string text) {
    if (PassesThrough()) return text;
    std::string ansi = Utf16LeToAnsi(Utf8ToUtf16(text, false));
    if (Utf16ToUtf8(AnsiToUtf16Le(ansi), false) != text) {
        const auto [it, inserted] = shownAs_.try_emplace(ansi, text);
        if (!inserted && it->second != text) it->second.clear();
    }
    return ansi;
}

std::string TVnIni::FileTextToUtf8(const std::string& text) {
    if (Doc().Encoding() != TIniEncoding::Ansi || AnsiCodePageIsUtf8()) return text;
    return Utf16ToUtf8(AnsiToUtf16Le(text), false);
}

std::string TVnIni::NameKey(const std::string& name) {
    std::string storage;
    return Doc().NameKey(In(name, storage));
}

bool TVnIni::CanWrite() {
    Doc();
    if (!writeChecked_) {
        // An unreadable file keeps the reason its read gave.
        writable_ = !unreadable_ && CanReplaceFile(resolvedPath_, &error_);
        writeChecked_ = true;
    }
    return writable_;
}

bool TVnIni::Flush() { return FlushWith(nullptr); }

bool TVnIni::Flush(TIniWrite& written) { return FlushWith(&written); }

bool TVnIni::FlushWith(TIniWrite* written) {
    if (!dirty_) return true;
    // Another program (the file manager itself) may have written the file since it was
    // read, or been half way through writing it then: writing our copy back would undo
    // its change or keep a cut-off file. Such a flush fails and the file stays as it is.
    std::string now;
    error_ = 0;
    const TFileRead r = ReadWholeFile(resolvedPath_, now, &error_);
    if (TFileStamp::Of(r, now) != loadedAs_) {
        writeChecked_ = false;  // later writes ask the file system again
        return false;
    }
    std::string bytes = doc_->Serialize();
    if (!ReplaceFileAtomic(resolvedPath_, bytes, &error_)) {
        writeChecked_ = false;
        return false;
    }
    // What we wrote is now the file as this object knows it: a later flush compares
    // against it, not against the first read.
    loadedAs_ = TFileStamp::Of(TFileRead::Ok, bytes);
    ++g_fileWrites;
    dirty_ = false;
    if (written) {
        written->before = std::move(now);
        written->after = std::move(bytes);
    }
    return true;
}

bool TVnIni::Unreadable() {
    Doc();
    return unreadable_;
}

// The stamp, path and unreadable_ need no reset because the next Doc() sets them again.
void TVnIni::DiscardChanges() {
    doc_.reset();
    loaded_ = false;
    dirty_ = false;
    writeChecked_ = false;
}

int TVnIni::ReadSectionKeys(const std::string& section, TStrList& list) {
    list.Clear();
    std::string sec;
    for (auto& name : Doc().ListKeys(In(section, sec))) list.Add(Out(std::move(name)));
    return list.Count();
}

bool TVnIni::EraseSection(const std::string& section) {
    if (!CanWrite()) return false;
    std::string sec;
    // Erasing a section that is not there still returns true but leaves dirty_ alone, so it causes
    // no file write.
    if (doc_->EraseSection(In(section, sec))) dirty_ = true;
    return true;
}

bool TVnIni::DeleteKey(const std::string& section, const std::string& key) {
    if (!CanWrite()) return false;
    std::string sec, k;
    if (doc_->DeleteKey(In(section, sec), In(key, k))) dirty_ = true;
    return true;
}

bool TVnIni::KeyExists(const std::string& section, const std::string& key) {
    std::string sec, k;
    return Doc().KeyExists(In(section, sec), In(key, k));
}

std::string TVnIni::ReadString(const std::string& section, const std::string& key,
                               const std::string& def) {
    std::string sec, k;
    // The cut applies to the text the caller sees: the document's own text, or the ANSI
    // text it is shown as.
    if (PassesThrough()) return Doc().ReadString(In(section, sec), In(key, k), def);
    // The cut applies to the text the caller sees.
    return CutAsRead(ReadWholeString(section, key, def), TTextCoding::Ansi);
}

std::string TVnIni::ReadWholeString(const std::string& section, const std::string& key,
                                    const std::string& def) {
    std::string sec, k, raw;
    if (PassesThrough()) return Doc().ReadWholeString(In(section, sec), In(key, k), def);
    if (!Doc().ReadRawValue(In(section, sec), In(key, k), raw)) return def;
    return Out(Doc().ReadWholeString(In(section, sec), In(key, k), ""));
}

bool TVnIni::ReadRawValue(const std::string& section, const std::string& key, std::string& raw) {
    std::string sec, k, text;
    if (!Doc().ReadRawValue(In(section, sec), In(key, k), text)) return false;
    raw = Out(std::move(text));
    return true;
}

bool TVnIni::WriteString(const std::string& section, const std::string& key,
                         const std::string& value) {
    if (!CanWrite()) return false;
    std::string sec, k, v;
    if (doc_->WriteString(In(section, sec), In(key, k), In(value, v))) dirty_ = true;
    return true;
}

int32_t TVnIni::ReadInteger(const std::string& section, const std::string& key, int32_t def) {
    return StrToIntDef(ReadString(section, key, ""), def);
}

bool TVnIni::WriteInteger(const std::string& section, const std::string& key, int32_t value,
                          bool hex) {
    std::string text;
    if (hex) {
        static const char kDigits[] = "0123456789ABCDEF";
        // Unsigned, so the shift brings in zeros and the loop ends: -1 gives "$FFFFFFFF", 255
        // gives "$FF". Testing after the first digit makes 0 come out as "$0".
        uint32_t pattern = static_cast<uint32_t>(value);
        do {
            text.insert(text.begin(), kDigits[pattern & 0xF]);
            pattern >>= 4;
        } while (pattern != 0);
        text.insert(text.begin(), '$');
    } else {
        text = std::to_string(value);
    }
    return WriteString(section, key, text);
}

bool TVnIni::ReadBool(const std::string& section, const std::string& key, bool def) {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TVnIni::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteInteger(section, key, value ? 1 : 0, false);
}
