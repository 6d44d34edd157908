// Read cases over the INI fixtures, shared by the engine's own tests and the witness
// test that asks the platform's GetPrivateProfileStringA the same questions.
#pragma once

// `expected` null: the key is missing, so the default comes back.
// `platformAgrees` false: cases where this engine deliberately differs from the profile
// functions as Wine implements them (so the witness skips them).
struct TIniReadCase {
    const char* file;  // under tests/fixtures/ini
    const char* section;
    const char* key;
    const char* expected;
    bool platformAgrees;
};

inline const TIniReadCase kIniReadCases[] = {
    {"semantics.ini", "Main", "Name", "Alpha", true},
    {"semantics.ini", "MAIN", "name", "Alpha", true},
    {"semantics.ini", "main", "NAME", "Alpha", true},
    {"semantics.ini", "Main", "spaced key", "spaced value", true},
    {"semantics.ini", "Main", "tabbed", "value\twith\ttabs", true},
    {"semantics.ini", "Main", "eq", "a=b=c", true},
    {"semantics.ini", "Main", "dq", "quoted value", true},
    {"semantics.ini", "Main", "sq", "single", true},
    {"semantics.ini", "Main", "mixq", "\"mixed'", true},
    {"semantics.ini", "Main", "lone", "\"", true},
    {"semantics.ini", "Main", "inner", "say \"hi\" now", true},
    {"semantics.ini", "Main", "empty", "", true},
    {"semantics.ini", "Main", "blankval", "", true},
    {"semantics.ini", "Main", "Dup", "first", true},
    {"semantics.ini", "Main", "DUP", "first", true},
    {"semantics.ini", "Main", "Extra", nullptr, true},  // only in the second [main]
    {"semantics.ini", "Main", "NoEquals line", nullptr, true},
    {"semantics.ini", "Main", "Missing", nullptr, true},
    {"semantics.ini", "connections", "1", "One", true},
    {"semantics.ini", "CONNECTIONS", "1", "One", true},
    {"semantics.ini", "CONNECTIONS", "01", "ZeroOne", true},
    {"semantics.ini", "CONNECTIONS", "2", "Two", true},
    {"semantics.ini", "CONNECTIONS", "3", nullptr, true},
    {"semantics.ini", "Other", "HOST", "ftp.example.test:2121", true},
    {"semantics.ini", "Padded", "k", "v", true},
    {"semantics.ini", "a]b", "x", "y", true},
    {"semantics.ini", "a", "x", nullptr, true},
    {"semantics.ini", "a]b", "z", "9", true},  // "[open" is no header
    {"semantics.ini", "open", "z", nullptr, true},
    {"semantics.ini", "Nowhere", "Name", nullptr, true},
    {"semantics.ini", " Main\t", "  Name ", "Alpha", true},  // names asked for are trimmed
    {"missing-file.ini", "Main", "Name", nullptr, true},
    {"lf_only.ini", "S", "k", "v", true},
    {"lf_only.ini", "T", "x", "1", true},
    {"no_final_eol.ini", "S", "k", "v", true},
    {"utf8bom.ini", "Other", "k", "v", true},
    {"utf16le.ini", "Sites", "host", "ftp.example.test", true},
    {"utf16le.ini", "Other", "k", "v", true},
    // Comment lines are no keys here; Wine still finds ";"-lines by name.
    {"semantics.ini", "Main", "; comment", nullptr, false},
    // Lines before the first header belong to no section here; Wine files them under "".
    {"semantics.ini", "", "orphan", nullptr, false},
};

// Key lists: the names joined by "|".
struct TIniKeyListCase {
    const char* file;
    const char* section;
    const char* expected;
    bool platformAgrees;
};

inline const TIniKeyListCase kIniKeyListCases[] = {
    {"semantics.ini", "main",
     "Name|spaced key|tabbed|eq|dq|sq|mixq|lone|inner|empty|blankval|Dup|dup", true},
    {"semantics.ini", "Connections", "1|01|2", true},
    {"semantics.ini", "a]b", "x|z", true},
    {"semantics.ini", "Nowhere", "", true},
    {"missing-file.ini", "Main", "", true},
    {"lf_only.ini", "s", "k", true},
    {"utf16le.ini", "Other", "k", true},
};
