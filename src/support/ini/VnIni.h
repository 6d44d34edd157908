// TVnIni: the program's only access to INI files (the FTP list and Sitelark.ini).
//
// One object serves one operation on one file. The file is read and parsed once, at the
// object's first use; reads and writes work on that model. Writes are kept until Flush or
// destruction and then written atomically (temporary file in the same directory, then
// replace), so the file on disk is always either the old or the new one. Bytes of lines
// that were not written (comments, blank lines, other sections and keys, a byte-order mark,
// line endings) come back unchanged.
//
// Section and key names match regardless of letter case, as the platform folds it. Names
// and values are byte strings in the ANSI code page (UTF-8 on POSIX): a UTF-16 file is held
// in its own characters and converted at this edge (a name that the code page cannot show
// is found again through the text it was shown as). The file-text view (UseFileText)
// passes the file's own text instead, for logic that must tell apart names that look alike
// in the code page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "support/base/VnFile.h"
#include "support/funclib/VnFuncLib.h"

class TIniDocument;

// What a flush that replaced the file did: the bytes the file held just before the
// replace (those it was read with) and the bytes it holds now.
struct TIniWrite {
    std::string before;
    std::string after;
};

class TVnIni {
public:
    // Touches no file; the file need not exist. A name without a directory part names a
    // file in the Windows directory (on POSIX: the current directory).
    explicit TVnIni(std::string fileName);
    // Flushes; the result is dropped. An object going away because an exception is passing
    // through writes nothing: its changes may be half done (a list half renumbered).
    virtual ~TVnIni();

    TVnIni(const TVnIni&) = delete;
    TVnIni& operator=(const TVnIni&) = delete;

    const std::string& FileName() const { return fileName_; }

    // While on, every name and value given to and returned by this object is in the file's
    // own text (the bytes of an ANSI or UTF-8 file, UTF-8 for a UTF-16 file) instead of
    // the ANSI code page. Off after construction.
    void UseFileText(bool on) { fileText_ = on; }
    bool UsesFileText() const { return fileText_; }
    // A text of the file's own text in UTF-8, every character kept: a UTF-16 or UTF-8
    // file's text as it is, an ANSI file's bytes read in the ANSI code page. What the
    // window shows.
    std::string FileTextToUtf8(const std::string& text);
    // The form in which the engine looks up a section or key name given in the current
    // view: blanks around it removed, letter case folded. Two names name the same section
    // when their keys are equal.
    std::string NameKey(const std::string& name);

    // Writes pending changes to disk atomically. True when nothing was pending or the file
    // was replaced; false when it could not be written (the old file is then untouched and
    // the pending changes stay pending).
    bool Flush();
    // As Flush; when it replaced the file, `written` receives the bytes before and after
    // (it is left alone otherwise, also when nothing was pending).
    bool Flush(TIniWrite& written);
    // Drops every pending change (after a failed Flush, so that the destructor does not
    // write them later). The next use reads the file anew.
    void DiscardChanges();
    // True when the file exists but could not be read: it then reads as empty and is never
    // written.
    bool Unreadable();
    // Why the latest write, flush or read of this object that failed did, in the platform's
    // terms (FileErrorText gives its words); 0 when no platform reason is known (the file
    // changed since it was read, for instance) or nothing failed.
    TFileError LastError() const { return error_; }

    // Empties `list`, then fills it with the key names of `section` in file order,
    // duplicates included, cut like the platform's 16384-byte key list. Returns the count.
    int ReadSectionKeys(const std::string& section, TStrList& list);
    // Removes the section with all its lines. False when the file cannot be written.
    bool EraseSection(const std::string& section);
    // Removes the key's line; the section header stays. False when the file cannot be written.
    bool DeleteKey(const std::string& section, const std::string& key);
    // True when the section holds the key. Looks at every key, with no length cut.
    bool KeyExists(const std::string& section, const std::string& key);
    // The value (quotes of a matching pair removed), cut as a read cuts it, in the text
    // this object gives (CutAsRead of IniDocument.h): 4095 bytes of ANSI text, or 4095
    // whole characters where that text is a UTF-16 file's UTF-8 (the file-text view, or an
    // ANSI code page that is UTF-8); `def`, cut the same way, when the file, section or
    // key is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def);
    // ReadString without the cut: the whole stored value. For display decisions that must
    // see all of a value, such as where its password ends.
    std::string ReadWholeString(const std::string& section, const std::string& key,
                                const std::string& def);
    // The value text as the file stores it, for moving a value to another key unchanged:
    // blanks around it removed, quotation marks kept, no length cut. False (and `raw`
    // untouched) when the file, section or key is missing. Exact in the file-text view:
    // WriteString of that text stores it back unchanged.
    bool ReadRawValue(const std::string& section, const std::string& key, std::string& raw);
    // Replaces the value in place, or appends the key to its section, or appends the
    // section to the file. False when the file cannot be written.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    // ReadString converted by the number rule; `def` when it is no number.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def);
    // Decimal, or with `hex` "$" and upper-case hex digits of the 32-bit pattern.
    bool WriteInteger(const std::string& section, const std::string& key, int32_t value, bool hex);
    // ReadInteger with 1/0; 0 is false, every other integer is true.
    bool ReadBool(const std::string& section, const std::string& key, bool def);
    // Writes "1" or "0".
    bool WriteBool(const std::string& section, const std::string& key, bool value);

private:
    bool FlushWith(TIniWrite* written);
    TIniDocument& Doc();
    bool CanWrite();
    // True when names and values cross this edge unchanged.
    bool PassesThrough();
    // A name or value of the caller's view in the document's text (`storage` holds a
    // converted text), and back.
    std::string_view In(const std::string& text, std::string& storage);
    std::string Out(std::string text);

    std::string fileName_;
    std::string resolvedPath_;
    std::unique_ptr<TIniDocument> doc_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool unreadable_ = false;    // the file exists but could not be read
    bool writeChecked_ = false;  // writable_ holds the answer for this object
    bool writable_ = false;
    TFileError error_ = 0;
    bool fileText_ = false;
    int uncaughtAtStart_;  // exceptions already in flight when the object was made
    TFileStamp loadedAs_;  // the file as it was read
    // ANSI text -> the document text it was shown for, where the code page lost
    // characters ("" where two texts are shown alike).
    std::unordered_map<std::string, std::string> shownAs_;
};

// Process-wide counts of whole-file reads and writes done by TVnIni, for tests and
// benchmarks that check how often a list operation touches the disk.
struct TIniIoCounts {
    uint64_t fileReads = 0;
    uint64_t fileWrites = 0;
};
TIniIoCounts IniIoCounts();
