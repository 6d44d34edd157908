// TProfileIni: the INI operations of TVnIni made the classic way, each one call of
// GetPrivateProfileStringA / WritePrivateProfileStringA with the file name, nothing kept
// between calls. KeyExists lists the whole section into a fresh list of names and searches
// it with the locale's case-insensitive comparison, every call. The benchmark times the
// program's algorithms over this class as the reference.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/base/VnNumber.h"

class TProfileIni {
public:
    // `listBuffer`: size of the key-list buffer. The classic 16384 bytes would end the
    // entry count near 3,500 entries; the benchmark passes a buffer that holds every name
    // of the list, so both sides count the same entries.
    TProfileIni(std::string path, size_t listBuffer = 16384)
        : path_(std::move(path)), listBuffer_(listBuffer) {}
    ~TProfileIni() { Flush(); }
    TProfileIni(const TProfileIni&) = delete;
    TProfileIni& operator=(const TProfileIni&) = delete;

    void Flush() { WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str()); }

    int ReadSectionKeys(const std::string& section, std::vector<std::string>& list) {
        list.clear();
        // One buffer per object, not cleared: the walk stays within the length reported.
        if (buf_.size() != listBuffer_) buf_.resize(listBuffer_);
        const DWORD n = GetPrivateProfileStringA(section.c_str(), nullptr, nullptr, buf_.data(),
                                                 static_cast<DWORD>(buf_.size()), path_.c_str());
        size_t i = 0;
        while (i < n && buf_[i] != '\0') {
            list.emplace_back(buf_.data() + i);
            i += list.back().size() + 1;
        }
        return static_cast<int>(list.size());
    }

    bool KeyExists(const std::string& section, const std::string& key) {
        std::vector<std::string> list;
        ReadSectionKeys(section, list);
        for (const std::string& name : list) {
            if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(),
                               static_cast<int>(name.size()), key.data(),
                               static_cast<int>(key.size())) == CSTR_EQUAL)
                return true;
        }
        return false;
    }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) {
        char buf[4096];
        const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), def.c_str(), buf,
                                                 sizeof buf, path_.c_str());
        return std::string(buf, n);
    }

    bool WriteString(const std::string& section, const std::string& key, const std::string& value) {
        return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(),
                                          path_.c_str()) != 0;
    }
    bool DeleteKey(const std::string& section, const std::string& key) {
        return WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, path_.c_str()) !=
               0;
    }
    bool EraseSection(const std::string& section) {
        return WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, path_.c_str()) != 0;
    }

    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) {
        return StrToIntDef(ReadString(section, key, ""), def);
    }
    bool WriteInteger(const std::string& section, const std::string& key, int32_t value, bool hex) {
        char buf[16];
        if (hex)
            std::snprintf(buf, sizeof buf, "$%X", static_cast<unsigned>(value));
        else
            std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
        return WriteString(section, key, buf);
    }
    bool ReadBool(const std::string& section, const std::string& key, bool def) {
        return ReadInteger(section, key, def ? 1 : 0) != 0;
    }
    bool WriteBool(const std::string& section, const std::string& key, bool value) {
        return WriteInteger(section, key, value ? 1 : 0, false);
    }

private:
    std::string path_;
    size_t listBuffer_;
    std::vector<char> buf_;
};
