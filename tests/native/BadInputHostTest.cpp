// Host values of 10,000 characters: the parser splits them by the same rules as short ones,
// the mask hides exactly the password, and a list row never shows password bytes, also
// when the stored value is longer than a read delivers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "connlist/ConnList.h"
#include "connlist/RowLook.h"
#include "support/funclib/VnFuncLib.h"
#include "support/ini/VnIni.h"
#include "testkit/TestFiles.h"

namespace {

constexpr size_t kLong = 10000;
const std::string kKeepUser = "keep-user", kKeepPassword = "keep-password";

std::string Rep(const std::string& s, size_t times) {
    std::string out;
    out.reserve(s.size() * times);
    for (size_t i = 0; i < times; ++i) out += s;
    return out;
}

struct TLongHostCase {
    const char* title;
    std::string value;
    std::string user, password, host;
    uint16_t port;
    std::string shown;  // MaskHostPassword
};

void PrintTo(const TLongHostCase& c, std::ostream* os) { *os << c.title; }

const std::string kPassword = Rep("p", kLong - 10);

const TLongHostCase kLongHostCases[] = {
    {"one long host name", Rep("a", kLong), kKeepUser, kKeepPassword, Rep("a", kLong), 21,
     Rep("a", kLong)},
    {"a long password", "u:" + kPassword + "@h:2121", "u", kPassword, "h", 2121, "u:***@h:2121"},
    {"a long password holding colons", "ftp://u:" + Rep(":x", 4990) + "@h", "u", Rep(":x", 4990),
     "h", 21, "ftp://u:***@h"},
    {"a long user name", Rep("u", kLong - 2) + "@h", Rep("u", kLong - 2), kKeepPassword, "h", 21,
     Rep("u", kLong - 2) + "@h"},
    {"colons only", Rep(":", kLong), kKeepUser, kKeepPassword, "", 21, Rep(":", kLong)},
    {"at signs only", Rep("@", kLong), Rep("@", kLong - 1), kKeepPassword, "", 21, Rep("@", kLong)},
    {"':@' repeated", Rep(":@", kLong / 2), "", Rep("@:", kLong / 2 - 1), "", 21, ":***@"},
    {"a long password of '@' signs", "u:" + Rep("@", kLong) + "@h:2121", "u", Rep("@", kLong), "h",
     2121, "u:***@h:2121"},
    {"a port with 9,990 leading zeros", "h:" + Rep("0", kLong - 6) + "2121", kKeepUser,
     kKeepPassword, "h", 2121, "h:" + Rep("0", kLong - 6) + "2121"},
    {"a hexadecimal port with 9,990 leading zeros", "h:$" + Rep("0", kLong - 7) + "1F90", kKeepUser,
     kKeepPassword, "h", 8080, "h:$" + Rep("0", kLong - 7) + "1F90"},
    {"a port of 9,998 nines is no number", "h:" + Rep("9", kLong - 2), kKeepUser, kKeepPassword,
     "h", 21, "h:" + Rep("9", kLong - 2)},
    {"scheme prefixes repeated", Rep("ftp://", kLong / 6) + "h", kKeepUser, kKeepPassword, "ftp",
     21, Rep("ftp://", kLong / 6) + "h"},
};

class LongHostValue : public ::testing::TestWithParam<TLongHostCase> {};

TEST_P(LongHostValue, SplitsAndMasksByTheShortRules) {
    const TLongHostCase& c = GetParam();
    std::string user = kKeepUser, password = kKeepPassword, host = "unassigned";
    uint16_t port = 21;
    ParseHostAddress(c.value, user, password, host, port);
    EXPECT_TRUE(user == c.user) << user.size() << " bytes";
    EXPECT_TRUE(password == c.password) << password.size() << " bytes";
    EXPECT_TRUE(host == c.host) << host.size() << " bytes";
    EXPECT_EQ(port, c.port);
    EXPECT_TRUE(MaskHostPassword(c.value) == c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, LongHostValue, ::testing::ValuesIn(kLongHostCases));

// Rows come from the list file, where a read delivers at most 4095 characters.
struct TStoredHostCase {
    const char* title;
    std::string host;   // stored in the file
    std::string shown;  // the row's text after the name and the TAB
};

void PrintTo(const TStoredHostCase& c, std::ostream* os) { *os << c.title; }

const TStoredHostCase kStoredHostCases[] = {
    {"a password longer than a read", "ftp://u:" + kPassword + "@h:21", "ftp://u:***@h:21"},
    {"a password crossing the end of a read", "u:" + Rep("p", 4090) + "@" + Rep("h", 20),
     "u:***@" + Rep("h", 20)},
    {"a host longer than a read, no password", Rep("h", kLong), Rep("h", 4095)},
    {"a password, then a host longer than a read", "u:pw@" + Rep("h", kLong),
     "u:***@" + Rep("h", 4089)},
    {"a port text longer than a read", "h:" + Rep("0", kLong), "h:" + Rep("0", 4093)},
    // The cut counts characters and never splits one.
    {"a host of two-byte characters longer than a read", Rep("\xC3\xA9", kLong),
     Rep("\xC3\xA9", 4095)},
    {"a host of four-byte characters longer than a read", "h" + Rep("\xF0\x9F\x8C\x90", kLong),
     "h" + Rep("\xF0\x9F\x8C\x90", 4094)},
};

class LongStoredHost : public ::testing::TestWithParam<TStoredHostCase> {};

TEST_P(LongStoredHost, RowShowsNoPasswordByte) {
    const TStoredHostCase& c = GetParam();
    TTempDir dir;
    const std::string path = dir.File("wcx_ftp.ini");
    // UTF-8 with its mark, so every platform reads the characters as written.
    const std::string file =
        "\xEF\xBB\xBF[CONNECTIONS]\r\n1=Site\r\n[Site]\r\nhost=" + c.host + "\r\n";
    ASSERT_TRUE(WriteFileBytes(path, file));
    TVnIni ini(path);
    const auto entries = connlist::ReadAllEntries(ini);
    ASSERT_EQ(entries.size(), 1u);
    // The entry keeps the whole stored value; the row shows it masked, then cut.
    EXPECT_TRUE(entries[0].host == c.host);
    const std::string row = connlist::RowText(entries[0].name, connlist::RowDetail(entries[0]));
    EXPECT_TRUE(row == "Site\t" + c.shown) << row.size() << " bytes: " << row.substr(0, 40);
    EXPECT_EQ(row.find("ppp"), std::string::npos);
    EXPECT_TRUE(ReadFileBytes(path) == file);
}

INSTANTIATE_TEST_SUITE_P(Table, LongStoredHost, ::testing::ValuesIn(kStoredHostCases));

}  // namespace
