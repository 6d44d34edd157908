// The dialog templates as stored in the program's resources, read back field by field.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

// Reads dialog templates out of the running module's resources into plain structs and compares
// them with expected tables. LoadTemplate walks the packed bytes through one TReader, whose
// position only moves forward, so the reads must follow the stored field order exactly; one wrong
// width shifts everything after it. Item builds the expected controls, while ExpectFrame and
// ExpectItem do the comparing. The last test covers the icon, manifest and version resources,
// searching the raw bytes of the latter two instead of parsing their structure.
struct TItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    std::string cls;   // upper case: "BUTTON", "EDIT", "STATIC"
    std::string text;  // "#n" for an ordinal
};

// The font fields keep their zero or empty defaults when the template's style lacks DS_SETFONT.
struct TTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string menu, cls, title, face;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::vector<TItem> items;
};

// Reads an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items).
class TReader {
public:
    explicit TReader(const BYTE* p) : base_(p), p_(p) {}
    template <typename T>
    T Get() {
        T v;
        // Copied rather than read through a cast pointer, because a packed field need not sit at
        // an address aligned for T.
        std::memcpy(&v, p_, sizeof v);
        p_ += sizeof v;
        return v;
    }
    // Consumes the terminating NUL as well, leaving the position on the next field. Characters
    // outside ASCII turn into '?', so they cannot pass for expected text.
    std::string Wide() {
        std::string s;
        for (WCHAR c; (c = Get<WCHAR>()) != 0;) s += static_cast<char>(c < 128 ? c : '?');
        return s;
    }
    std::string SzOrOrd() {
        WORD first;
        // Peeks without advancing: unless it is the 0xFFFF marker, this word is already the
        // string's first character or its NUL, and Wide has to read it. The words FFFF 0080 give
        // "#128"; a lone 0000 gives "".
        std::memcpy(&first, p_, sizeof first);
        if (first == 0xFFFF) {
            p_ += 2;
            return "#" + std::to_string(Get<WORD>());
        }
        return Wide();
    }
    // Alignment counts from the template's start, not from the memory address: offset 30 moves to
    // 32, and 32 stays.
    void AlignDword() {
        while ((p_ - base_) % 4 != 0) ++p_;
    }
    void Skip(size_t n) { p_ += n; }

private:
    const BYTE* base_;
    const BYTE* p_;
};

// The class as an upper-case name, whether stored as a name (any case) or an ordinal.
std::string ClassName(const std::string& stored) {
    // These ordinals are the dialog manager's predefined codes for the three classes; any other,
    // such as "#131", comes back unchanged.
    if (stored == "#128") return "BUTTON";
    if (stored == "#129") return "EDIT";
    if (stored == "#130") return "STATIC";
    std::string upper = stored;
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Returns false, with t untouched, when the resource is missing or not in the extended format.
// Items are appended, so t should start out empty.
bool LoadTemplate(int id, TTemplate& t) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));  // RT_DIALOG
    if (res == nullptr) return false;
    // The locked memory belongs to the loaded module, so nothing is freed here.
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
    TReader r(data);
    // The || fixes the order of the two reads: version word first, then signature.
    if (r.Get<WORD>() != 1 || r.Get<WORD>() != 0xFFFF) return false;  // extended template
    r.Get<DWORD>();                                                   // help id
    t.exStyle = r.Get<DWORD>();
    t.style = r.Get<DWORD>();
    const WORD count = r.Get<WORD>();
    t.x = r.Get<short>();
    t.y = r.Get<short>();
    t.cx = r.Get<short>();
    t.cy = r.Get<short>();
    t.menu = r.SzOrOrd();
    t.cls = r.SzOrOrd();
    t.title = r.Wide();
    // The font block exists only under this flag; reading it regardless would swallow the start of
    // the first item.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Get<WORD>();
        t.weight = r.Get<WORD>();
        t.italic = r.Get<BYTE>();
        t.charset = r.Get<BYTE>();
        t.face = r.Wide();
    }
    for (WORD i = 0; i < count; ++i) {
        // Needed before each item, the first included, since the preceding strings or creation
        // data can end off a DWORD boundary.
        r.AlignDword();
        TItem item;
        r.Get<DWORD>();  // help id
        item.exStyle = r.Get<DWORD>();
        item.style = r.Get<DWORD>();
        item.x = r.Get<short>();
        item.y = r.Get<short>();
        item.cx = r.Get<short>();
        item.cy = r.Get<short>();
        // The id is a full DWORD here, so a stored 0xFFFFFFFF comes back as -1.
        item.id = static_cast<int>(r.Get<DWORD>());
        item.cls = ClassName(r.SzOrOrd());
        item.text = r.SzOrOrd();
        // The inner Get runs first and steps over the length word; Skip then passes that many
        // bytes, none when it is 0.
        r.Skip(r.Get<WORD>());  // creation data
        t.items.push_back(item);
    }
    return true;
}

void ExpectItem(const TItem& got, const TItem& want) {
    // Adds the control's id and text to each failure below, as the calling loops do not say which
    // item they are on.
    SCOPED_TRACE("control " + std::to_string(want.id) + " " + want.text);
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.cls, want.cls);
    EXPECT_EQ(got.style, want.style);
    // Held against zero rather than want.exStyle: no control in these dialogs may have an extended
    // style.
    EXPECT_EQ(got.exStyle, 0u);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.cx, want.cx);
    EXPECT_EQ(got.cy, want.cy);
    EXPECT_EQ(got.text, want.text);
}

TItem Item(int id, const char* cls, DWORD style, short x, short y, short cx, short cy,
           const char* text) {
    TItem i;
    i.id = id;
    i.cls = cls;
    i.style = style;
    i.x = x;
    i.y = y;
    i.cx = cx;
    i.cy = cy;
    i.text = text;
    return i;
}

// Checks what both dialogs share, such as position, font and the absent menu, class and title;
// only size and charset vary.
void ExpectFrame(const TTemplate& t, short cx, short cy, BYTE charset) {
    EXPECT_EQ(t.x, 20);
    EXPECT_EQ(t.y, 20);
    EXPECT_EQ(t.cx, cx);
    EXPECT_EQ(t.cy, cy);
    EXPECT_EQ(t.menu, "");
    EXPECT_EQ(t.cls, "");
    EXPECT_EQ(t.title, "");
    EXPECT_EQ(t.face, "Tahoma");
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, charset);
}

TEST(DialogTemplate, InputBox) {
    TTemplate t;
    ASSERT_TRUE(LoadTemplate(IDD_INPUTBOX, t));
    EXPECT_EQ(t.style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME |
                                          DS_CENTER | DS_SETFONT));
    EXPECT_EQ(t.exStyle, 0u);
    ExpectFrame(t, 211, 46, ANSI_CHARSET);
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // Order counts, because items are matched by index, and in a dialog the item order also sets
    // the tab order.
    const TItem want[] = {
        Item(10, "STATIC", child | WS_GROUP | SS_LEFT, 6, 3, 208, 9, ""),
        Item(11, "EDIT", child | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 6, 13, 199, 13,
             ""),
        Item(IDOK, "BUTTON", child | WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 30, 45, 13, "&OK"),
        Item(IDCANCEL, "BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 160, 30, 45, 13, "&Cancel"),
    };
    // Stops the test on a count mismatch, which would otherwise let the loop index past the end of
    // want.
    ASSERT_EQ(t.items.size(), std::size(want));
    for (size_t i = 0; i < t.items.size(); ++i) ExpectItem(t.items[i], want[i]);
}

TEST(DialogTemplate, AboutBox) {
    TTemplate t;
    ASSERT_TRUE(LoadTemplate(IDD_ABOUTBOX, t));
    // The same flags as the input box spells out by name, including DS_SETFONT (0x40), so the font
    // fields are filled here too.
    EXPECT_EQ(t.style, 0x80C808C0u);
    EXPECT_EQ(t.exStyle, 0x00000080u);
    ExpectFrame(t, 157, 99, DEFAULT_CHARSET);
    // Three controls share the id -1, so position in the list is what tells them apart.
    const TItem want[] = {
        Item(-1, "BUTTON", 0x50000007, 3, -2, 152, 98, ""),
        Item(-1, "STATIC", 0x50021000, 4, 20, 151, 1, ""),
        Item(-1, "STATIC", 0x50021000, 4, 75, 151, 1, ""),
        Item(20, "STATIC", 0x50020103, 9, 26, 21, 20, "MAINICON"),
        Item(10, "STATIC", 0x50020081, 7, 6, 144, 12, "Vantrel Software"),
        Item(11, "STATIC", 0x50020080, 36, 24, 112, 47,
             "Programmed by the Vantrel team\n\n14 Larkspur Lane\nFennwick FW1 2AB\nExamplia"),
        Item(12, "STATIC", 0x50020180, 36, 32, 62, 8, "hi@example.com"),
        Item(13, "STATIC", 0x50020180, 36, 64, 70, 8, "http://example.com/"),
        Item(14, "STATIC", 0x50020081, 9, 78, 142, 16, "Compiled in"),
    };
    ASSERT_EQ(t.items.size(), std::size(want));
    for (size_t i = 0; i < t.items.size(); ++i) ExpectItem(t.items[i], want[i]);
}

TEST(ProgramResources, IconVersionAndManifest) {
    HMODULE module = GetModuleHandleA(nullptr);
    // The icon in the three sizes the program draws.
    for (int size : {16, 32, 48}) {
        HICON icon = static_cast<HICON>(
            LoadImageA(module, "MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        ASSERT_NE(icon, nullptr) << size;
        ICONINFO info = {};
        // GetIconInfo creates new copies of the colour and mask bitmaps, which is why both are
        // deleted below besides the icon itself.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, size);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    // The manifest asks for common controls 6 and per-monitor DPI awareness.
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(res, nullptr);
    // Resource data carries no terminating NUL, so the length has to come from SizeofResource.
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, res))),
                               SizeofResource(module, res));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2,PerMonitor"), std::string::npos);
    EXPECT_NE(manifest.find("true/pm"), std::string::npos);
    EXPECT_NE(manifest.find("asInvoker"), std::string::npos);
    // The version resource: the fixed file version 1.3.0.0 and the texts in UTF-16.
    HRSRC ver = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
    ASSERT_NE(ver, nullptr);
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, ver)));
    const std::vector<BYTE> bytes(data, data + SizeofResource(module, ver));
    const DWORD signature = 0xFEEF04BD;
    // Finds the fixed block by its signature, in memory byte order BD 04 EF FE, which avoids
    // walking the variable-length header in front of it.
    auto at = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const BYTE*>(&signature),
                          reinterpret_cast<const BYTE*>(&signature) + 4);
    ASSERT_NE(at, bytes.end());
    VS_FIXEDFILEINFO fixed;
    ASSERT_LE(static_cast<size_t>(bytes.end() - at), bytes.size());
    std::memcpy(&fixed, &*at, sizeof fixed);
    // The high word is the major number and the low word the minor: 0x00010003 is 1.3, and the
    // zero LS half supplies the final .0.0.
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010003u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010003u);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
    // The texts: each key, its NUL and padding, then the value.
    std::string narrow;  // the resource's UTF-16 text with every other byte dropped
    // One character per 16-bit unit keeps NULs and padding in place for the searches below; a unit
    // with a nonzero high byte becomes '?'. The bound drops an odd last byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        narrow += bytes[i + 1] == 0 ? static_cast<char>(bytes[i]) : '?';
    EXPECT_NE(narrow.find("040904B0"), std::string::npos);
    const std::pair<std::string, std::string> strings[] = {
        {"ProductName", "Sitelark"},          {"CompanyName", "Vantrel"},
        {"OriginalFilename", "Sitelark.exe"}, {"FileVersion", "1.3.0.0"},
        {"ProductVersion", "1.3.0.0"},
    };
    for (const auto& kv : strings) {
        // Including the NUL makes the key match to its end, so a longer key that merely starts
        // with the same letters is passed over.
        size_t pos = narrow.find(kv.first + '\0');
        ASSERT_NE(pos, std::string::npos) << kv.first;
        // Starts at the key's NUL and runs over the padding, however long, to the value's first
        // character.
        pos = narrow.find_first_not_of('\0', pos + kv.first.size());
        EXPECT_EQ(narrow.substr(pos, kv.second.size() + 1), kv.second + '\0') << kv.first;
    }
    // Only the key's presence is checked; its value is left open.
    EXPECT_NE(narrow.find("FileDescription"), std::string::npos);
}

}  // namespace
