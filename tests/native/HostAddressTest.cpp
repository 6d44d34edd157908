// The host value syntax: scheme prefixes, user part, host (an IPv6 literal in brackets),
// port and path; and the display form that hides the password.
#include <gtest/gtest.h>

#include "support/funclib/VnFuncLib.h"

namespace {

// Preset outputs that a case expects to find unchanged.
const char* const kKeepUser = "keep-user";
const char* const kKeepPass = "keep-pass";

struct HostCase {
    const char* value;
    uint16_t presetPort;
    const char* user;
    const char* password;
    const char* host;
    uint16_t port;
};

const HostCase kHostCases[] = {
    // Plain host values, user and password left alone.
    {"server1", 21, kKeepUser, kKeepPass, "server1", 21},
    {"server1:2121", 21, kKeepUser, kKeepPass, "server1", 2121},
    {"FTP://server1:990", 21, kKeepUser, kKeepPass, "server1", 990},
    {"ftp://http://news://server1", 21, kKeepUser, kKeepPass, "server1", 21},
    {"Ftp://HTTP://NeWs://server1", 21, kKeepUser, kKeepPass, "server1", 21},
    {"http://ftp://server1", 21, kKeepUser, kKeepPass, "ftp", 21},
    {"ftp://ftp://server1", 21, kKeepUser, kKeepPass, "ftp", 21},
    {"news://http://server1", 21, kKeepUser, kKeepPass, "http", 21},
    {"ftp:/server1", 21, kKeepUser, kKeepPass, "ftp", 21},
    {"ftp:", 21, kKeepUser, kKeepPass, "ftp", 21},
    {"server1:", 21, kKeepUser, kKeepPass, "server1", 21},
    {"server1: 2121", 21, kKeepUser, kKeepPass, "server1", 2121},
    {"server1:2121 ", 21, kKeepUser, kKeepPass, "server1", 21},
    {"server1:21:22", 21, kKeepUser, kKeepPass, "server1", 21},
    {"server1:0x1F90", 21, kKeepUser, kKeepPass, "server1", 8080},
    {"server1:$1F90", 21, kKeepUser, kKeepPass, "server1", 8080},
    {"server1:70000", 21, kKeepUser, kKeepPass, "server1", 4464},
    {"server1:65536", 21, kKeepUser, kKeepPass, "server1", 0},
    {"server1:-1", 21, kKeepUser, kKeepPass, "server1", 65535},
    {"server1:0xFFFFFFFF", 21, kKeepUser, kKeepPass, "server1", 65535},
    {"server1:2147483648", 21, kKeepUser, kKeepPass, "server1", 21},
    {"10.1.2.3:21", 21, kKeepUser, kKeepPass, "10.1.2.3", 21},
    {"server1/pub", 21, kKeepUser, kKeepPass, "server1", 21},
    {" server1 ", 21, kKeepUser, kKeepPass, " server1 ", 21},
    {"[::1]", 21, kKeepUser, kKeepPass, "::1", 21},
    {"", 21, kKeepUser, kKeepPass, "", 21},
    {":2121", 21, kKeepUser, kKeepPass, "", 2121},
    // The caller's preset port is the default of the port text.
    {"server1", 990, kKeepUser, kKeepPass, "server1", 990},
    {"server1:abc", 990, kKeepUser, kKeepPass, "server1", 990},
    {"server1:", 0, kKeepUser, kKeepPass, "server1", 0},
    // User part.
    {"joe@server1", 21, "joe", kKeepPass, "server1", 21},
    {"joe:secret@server1:2121", 21, "joe", "secret", "server1", 2121},
    {"joe@server1:2121", 21, "joe", kKeepPass, "server1", 2121},
    {"@server1", 21, "", kKeepPass, "server1", 21},
    {"joe:@server1", 21, "joe", "", "server1", 21},
    {":secret@server1", 21, "", "secret", "server1", 21},
    {"joe:pa:ss@server1", 21, "joe", "pa:ss", "server1", 21},
    // The user part ends at the last "@": a password may hold "@" signs.
    {"joe:p@ss@server1:2121", 21, "joe", "p@ss", "server1", 2121},
    {"ftp://u:top@SECRET@127.0.0.1:2121", 21, "u", "top@SECRET", "127.0.0.1", 2121},
    {"u:@@@h", 21, "u", "@@", "h", 21},
    {"joe@home@server1:2121", 21, "joe@home", kKeepPass, "server1", 2121},
    {"joe@srv:21@server1", 21, "joe@srv", "21", "server1", 21},
    {"u:p@h@", 21, "u", "p@h", "", 21},
    {"@@server1", 21, "@", kKeepPass, "server1", 21},
    {"joe@", 21, "joe", kKeepPass, "", 21},
    {"ftp://joe:secret@server1:990", 21, "joe", "secret", "server1", 990},
    {"http://ftp://joe@server1", 21, "ftp", "//joe", "server1", 21},
    // IPv6 literals in brackets: the host is the text between them, the port follows "]:".
    {"[2001:db8::1]", 21, kKeepUser, kKeepPass, "2001:db8::1", 21},
    {"[2001:db8::1]:2121", 21, kKeepUser, kKeepPass, "2001:db8::1", 2121},
    {"ftp://user@[::1]:21", 990, "user", kKeepPass, "::1", 21},
    {"joe:pw@[::1]:2121", 21, "joe", "pw", "::1", 2121},
    {"j:p@w@[::1]:2121", 21, "j", "p@w", "::1", 2121},
    {"[::1]:", 990, kKeepUser, kKeepPass, "::1", 990},
    {"[::1]:abc", 990, kKeepUser, kKeepPass, "::1", 990},
    {"[::1]:21:22", 990, kKeepUser, kKeepPass, "::1", 990},
    {"[::1]:0x1F90", 21, kKeepUser, kKeepPass, "::1", 8080},
    {"[fe80::1%eth0]:2121", 21, kKeepUser, kKeepPass, "fe80::1%eth0", 2121},
    {"[]:2121", 21, kKeepUser, kKeepPass, "", 2121},
    {"[server1]:2121", 21, kKeepUser, kKeepPass, "server1", 2121},
    // Brackets that do not close, or text glued behind "]": no literal, the first ":" splits.
    {"[::1", 21, kKeepUser, kKeepPass, "[", 21},
    {"[::1]x:2121", 21, kKeepUser, kKeepPass, "[", 21},
    {"x[::1]:2121", 21, kKeepUser, kKeepPass, "x[", 21},
    // A path behind the host part is dropped before the port rule.
    {"ftp.example.com:2121/pub", 21, kKeepUser, kKeepPass, "ftp.example.com", 2121},
    {"server1:2121\\pub\\x", 21, kKeepUser, kKeepPass, "server1", 2121},
    {"server1/pub:2121", 21, kKeepUser, kKeepPass, "server1", 21},
    {"server1\\pub:2121", 21, kKeepUser, kKeepPass, "server1", 21},
    {"ftp://joe:secret@server1:2121/pub/", 21, "joe", "secret", "server1", 2121},
    {"joe:a/b@server1/pub", 21, "joe", "a/b", "server1", 21},
    {"[::1]/pub", 21, kKeepUser, kKeepPass, "::1", 21},
    {"[::1]:2121/pub:99", 21, kKeepUser, kKeepPass, "::1", 2121},
    {"[::1]\\pub", 21, kKeepUser, kKeepPass, "::1", 21},
    {"/pub", 21, kKeepUser, kKeepPass, "", 21},
    // TLS schemes, any letter case; implicit TLS makes 990 the default port.
    {"ftps://server1", 21, kKeepUser, kKeepPass, "server1", 21},
    {"FTPES://server1:2121", 21, kKeepUser, kKeepPass, "server1", 2121},
    {"ftpis://server1", 21, kKeepUser, kKeepPass, "server1", 990},
    {"FtPiS://server1:2121", 21, kKeepUser, kKeepPass, "server1", 2121},
    {"ftpis://server1:abc", 21, kKeepUser, kKeepPass, "server1", 990},
    {"ftpis://joe:pw@[::1]", 21, "joe", "pw", "::1", 990},
    {"ftpes://http://news://server1", 21, kKeepUser, kKeepPass, "server1", 21},
    // Only one FTP form goes, and only at the start.
    {"ftp://ftps://server1", 21, kKeepUser, kKeepPass, "ftps", 21},
    {"ftps://ftp://server1", 21, kKeepUser, kKeepPass, "ftp", 21},
    {"http://ftpis://server1", 21, kKeepUser, kKeepPass, "ftpis", 21},
    {"ftpis:/server1", 21, kKeepUser, kKeepPass, "ftpis", 21},
    {"ftpx://server1", 21, kKeepUser, kKeepPass, "ftpx", 21},
    {"ftpis:", 21, kKeepUser, kKeepPass, "ftpis", 21},
};

class ParseHostAddressTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(ParseHostAddressTest, SplitsAsTabled) {
    const HostCase& c = GetParam();
    const std::string value = c.value;
    std::string user = kKeepUser;
    std::string password = kKeepPass;
    std::string host = "keep-host";
    uint16_t port = c.presetPort;
    ParseHostAddress(value, user, password, host, port);
    EXPECT_EQ(user, c.user);
    EXPECT_EQ(password, c.password);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseHostAddressTest, ::testing::ValuesIn(kHostCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

struct MaskCase {
    const char* value;
    const char* shown;
};

const MaskCase kMaskCases[] = {
    {"server1", "server1"},
    {"server1:2121", "server1:2121"},
    {"", ""},
    {"joe@server1:2121", "joe@server1:2121"},
    {"joe:@server1", "joe:@server1"},
    {"joe:secret@server1:2121", "joe:***@server1:2121"},
    {"ftp://joe:secret@server1", "ftp://joe:***@server1"},
    {"FTP://http://a:b@c", "FTP://http://a:***@c"},
    {"http://ftp://u:p@h", "http://ftp:***@h"},
    {"joe:p@ss@server1", "joe:***@server1"},
    {"ftp://u:top@SECRET@127.0.0.1:2121", "ftp://u:***@127.0.0.1:2121"},
    {"u:a@b@c@h", "u:***@h"},
    {"joe@home@server1:2121", "joe@home@server1:2121"},
    {"a:b:c@d", "a:***@d"},
    {":x@h", ":***@h"},
    {"ftp:/joe:pw@h", "ftp:***@h"},
    {"ftps://joe:pw@h", "ftps://joe:***@h"},
    {"FTPIS://u:p@[::1]:990", "FTPIS://u:***@[::1]:990"},
    {"ftpes://http://a:b@c/d:e", "ftpes://http://a:***@c/d:e"},
    {"u:p/q@h/pub", "u:***@h/pub"},
    {"u@[::1]:21", "u@[::1]:21"},
    {"ftpis:/u:p@h", "ftpis:***@h"},
};

class MaskHostPasswordTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskHostPasswordTest, HidesOnlyThePassword) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(MaskHostPassword(c.value), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, MaskHostPasswordTest, ::testing::ValuesIn(kMaskCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The display form and the parser agree on where the password lies.
TEST(MaskHostPassword, AgreesWithTheParser) {
    for (const MaskCase& c : kMaskCases) {
        std::string user, password = "", host;
        uint16_t port = 21;
        ParseHostAddress(c.value, user, password, host, port);
        const bool hidden = std::string(c.shown) != c.value;
        EXPECT_EQ(hidden, !password.empty()) << c.value;
    }
}

// Port texts that are numbers outside 1..65535 are reported as written; the split itself
// is the one above.
struct PortCase {
    const char* value;
    const char* host;
    uint16_t port;
    const char* badPort;
};

const PortCase kPortCases[] = {
    {"host:65557", "host", 21, "65557"},
    {"host:99999", "host", 34463, "99999"},
    {"host:-1", "host", 65535, "-1"},
    {"host:0", "host", 0, "0"},
    {"host:65536", "host", 0, "65536"},
    {"host:0x0", "host", 0, "0x0"},
    {"host: 99999", "host", 34463, " 99999"},
    {"ftp://u:p@w@host:70000", "host", 4464, "70000"},
    {"host:1", "host", 1, ""},
    {"host:65535", "host", 65535, ""},
    {"host:$FFFF", "host", 65535, ""},
    {"host:abc", "host", 21, ""},
    {"host:2147483648", "host", 21, ""},
    {"host:", "host", 21, ""},
    {"host", "host", 21, ""},
    {"", "", 21, ""},
    {"[::1]:70000", "::1", 4464, "70000"},
    {"[::1]:0/pub", "::1", 0, "0"},
    {"[::1]:65535", "::1", 65535, ""},
    {"ftpis://host:65536", "host", 0, "65536"},
    {"ftpis://host", "host", 990, ""},
    {"host:99999/pub", "host", 34463, "99999"},
};

class PortCheckTest : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortCheckTest, ReportsPortsOutsideTheRangeAsWritten) {
    const PortCase& c = GetParam();
    std::string user, password, host, badPort = "preset";
    uint16_t port = 21;
    ParseHostAddress(c.value, user, password, host, port, badPort);
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(badPort, c.badPort);
}

INSTANTIATE_TEST_SUITE_P(Table, PortCheckTest, ::testing::ValuesIn(kPortCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
