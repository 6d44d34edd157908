// Small portable helpers shared by the whole program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A growable array of texts, kept in the order added.
class TStrList {
public:
    void Add(std::string s) { items_.push_back(std::move(s)); }
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    std::string& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
};

// Replaces occurrences of `find` in `text` from position `startPos` (1-based) on; at most
// `maxCount` of them (0: all; negative: none). Inserted text is never searched again.
// Returns the number of replacements, or -1 (text unchanged) when `find` is empty or
// `startPos` < 1.
int ReplaceStr(std::string& text, const std::string& find, const std::string& replacement,
               int startPos, int maxCount);

// True when `path` names an existing file system object that is not a directory.
// The empty path gives false; a relative path is taken from the current directory.
bool IsFile(const std::string& path);
// True when `path` names an existing directory. The empty path gives false.
bool IsFolder(const std::string& path);

// The INI file `name` stands for, resolved once: the one record of "which file" for the FTP
// list, which the path panel, the lookups, every reader and writer, the backup, the
// messages and the undo journal take, so that they all mean the very file the list is read
// from.
struct TIniFileAt {
    // The path as TVnIni, the backup and every other reader and writer open it
    // (ResolveIniPath: a name without a directory part lies in the Windows folder).
    std::string path;
    // Where the backup copy of it goes (BackupPathOf(path), as KeepBackupOnce writes it).
    std::string backupPath;
    bool exists = false;  // IsFile(path)
    bool folder = false;  // IsFolder(path): a folder is there, no file
    // The one rule for "the same file": true when the resolved path `other` names this
    // file (SameFilePath: on Windows, letter case and the slash's direction aside).
    bool SameFile(const std::string& other) const;
};
// Resolves `name` and looks at what is there.
TIniFileAt LocateIniFile(const std::string& name);

// `b` when `flag` is set, else `a`.
inline int Choose(int a, int b, bool flag) { return flag ? b : a; }

// The colour `weight`/255 of the way from `base` to `target`, per byte (red, green, blue),
// truncating toward zero. The top byte of the result is always 0.
uint32_t BlendColor(uint32_t base, uint32_t target, uint8_t weight);

// Splits a stored host value into user name, password, host and port. Outputs that the
// value does not name keep what the caller put in; `host` is always assigned. The scheme
// prefixes "ftp://" (or "ftps://", "ftpes://", "ftpis://"), "http://" and "news://" go;
// "ftpis://" makes 990 the default port. The user part ends at the last "@" (a password
// may hold an "@"). Behind it, a path from the first "/" or "\" is dropped; an IPv6
// literal in brackets ("[::1]:2121") gives the text between them as the host, else the
// host ends at the first ":". The port text is what follows that ":" (or "]:"), and a
// number there is stored as its low 16 bits.
void ParseHostAddress(std::string value, std::string& user, std::string& password,
                      std::string& host, uint16_t& port);
// The same, and `badPort` tells a port no connection can use: the port text as written
// when it is a number outside 1..65535, else the empty text (always assigned).
void ParseHostAddress(std::string value, std::string& user, std::string& password,
                      std::string& host, uint16_t& port, std::string& badPort);

// True when a connection to the host value starts with TLS (implicit TLS): the value has
// the prefix "ftpis://", or `port` (the port ParseHostAddress gave) is 990.
bool HostStartsWithTls(const std::string& value, uint16_t port);

// The host value for display: a non-empty password (as `ParseHostAddress` finds it) is
// replaced by "***"; every other byte is kept.
std::string MaskHostPassword(const std::string& value);
