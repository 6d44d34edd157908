/*
 * Gives typed access to one INI file through an in-memory document that is loaded on first use and
 * saved as a whole. Reads go through Doc(), which loads the file if needed. Edits first pass
 * CanWrite(), which also loads it, so they can then use doc_ directly; they change memory and set
 * dirty_. The disk is touched again when Flush() runs, called directly or by the destructor.
 * Integers and booleans are stored as text by way of WriteString.
 */
#include "support/VnIni.h"

#include <atomic>

#include "support/IniDocument.h"
#include "support/VnFile.h"
#include "support/VnNumber.h"

namespace {

// Shared by all TVnIni objects of the process, hence atomic. A missing or unreadable file does not
// count as a read.
std::atomic<uint64_t> g_fileReads{0};
std::atomic<uint64_t> g_fileWrites{0};

}  // namespace

TIniIoCounts IniIoCounts() {
    TIniIoCounts c;
    c.fileReads = g_fileReads.load();
    c.fileWrites = g_fileWrites.load();
    return c;
}

std::string TVnIni::NameKey(const std::string& name) { return TIniDocument::NameKey(name); }

TVnIni::TVnIni(std::string fileName) : fileName_(std::move(fileName)) {}

TVnIni::~TVnIni() {
    try {
        Flush();
    } catch (...) {
        // Out of memory while building the file: the old file stays as it was.
    }
}

// The path is resolved again at each load, not in the constructor. loaded_ is set last, so an
// exception on the way leaves the next call to load afresh.
TIniDocument& TVnIni::Doc() {
    if (!loaded_) {
        resolvedPath_ = ResolveIniPath(fileName_);
        std::string bytes;
        const TFileRead r = ReadWholeFile(resolvedPath_, bytes);
        if (r == TFileRead::Ok) ++g_fileReads;
        // A file that exists but cannot be read reads as empty and is never overwritten.
        unreadable_ = r == TFileRead::Failed;
        doc_ = r == TFileRead::Ok ? std::make_unique<TIniDocument>(bytes)
                                  : std::make_unique<TIniDocument>();
        loaded_ = true;
    }
    return *doc_;
}

// The answer is kept until a Flush fails or DiscardChanges runs, so a series of edits asks the
// file system once.
bool TVnIni::CanWrite() {
    Doc();
    if (!writeChecked_) {
        writable_ = !unreadable_ && CanReplaceFile(resolvedPath_);
        writeChecked_ = true;
    }
    return writable_;
}

// dirty_ is set only after CanWrite has succeeded, so doc_ and resolvedPath_ are filled in here.
// On failure it stays set: the edits remain in memory and the next Flush tries again.
bool TVnIni::Flush() {
    if (!dirty_) return true;
    if (!ReplaceFileAtomic(resolvedPath_, doc_->Serialize())) {
        writeChecked_ = false;  // later writes ask the file system again
        return false;
    }
    ++g_fileWrites;
    dirty_ = false;
    return true;
}

// Drops unsaved edits; the next access reads the file anew. References obtained from Doc() before
// this call dangle afterwards.
void TVnIni::DiscardChanges() {
    doc_.reset();
    loaded_ = false;
    dirty_ = false;
    writeChecked_ = false;
}

int TVnIni::ReadSectionKeys(const std::string& section, TStrList& list) {
    list.Clear();
    for (auto& name : Doc().ListKeys(section)) list.Add(std::move(name));
    return list.Count();
}

bool TVnIni::EraseSection(const std::string& section) {
    if (!CanWrite()) return false;
    // The result true means that the edit was permitted, not that the section existed; a call that
    // changes nothing causes no rewrite.
    if (doc_->EraseSection(section)) dirty_ = true;
    return true;
}

bool TVnIni::DeleteKey(const std::string& section, const std::string& key) {
    if (!CanWrite()) return false;
    if (doc_->DeleteKey(section, key)) dirty_ = true;
    return true;
}

bool TVnIni::KeyExists(const std::string& section, const std::string& key) {
    return Doc().KeyExists(section, key);
}

std::string TVnIni::ReadString(const std::string& section, const std::string& key,
                               const std::string& def) {
    return Doc().ReadString(section, key, def);
}

std::string TVnIni::ReadWholeString(const std::string& section, const std::string& key,
                                    const std::string& def) {
    return Doc().ReadString(section, key, def, std::string::npos);
}

bool TVnIni::ReadRawValue(const std::string& section, const std::string& key, std::string& raw) {
    return Doc().ReadRawValue(section, key, raw);
}

bool TVnIni::WriteRawValue(const std::string& section, const std::string& key,
                           const std::string& raw) {
    return WriteString(section, key, raw);
}

bool TVnIni::WriteString(const std::string& section, const std::string& key,
                         const std::string& value) {
    if (!CanWrite()) return false;
    if (doc_->WriteString(section, key, value)) dirty_ = true;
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
        // Unsigned, so that the shift brings in zeros and the loop ends for negative values: -1
        // becomes $FFFFFFFF. Digits come lowest first and are put in front: 26 gives "A", then
        // "1A", then "$1A". The do-while still yields a digit for 0.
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
