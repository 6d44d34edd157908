// A path typed into the input box: quotes and blanks around it go, the path stays whole.
#include <gtest/gtest.h>

#include "app/FtpIniRule.h"

namespace {

// Runs CleanTypedPath over pairs of typed text and the path that must come out of it.
struct TTypedCase {
    const char* typed;
    const char* used;
};

// Blanks go both outside and inside the quotes, and a quote goes even without its partner. Blanks
// within the path stay, and input of only quotes or blanks ends up empty.
const TTypedCase kTypedCases[] = {
    {"C:\\TC\\wcx_ftp.ini", "C:\\TC\\wcx_ftp.ini"},
    {"\"C:\\TC\\wcx_ftp.ini\"", "C:\\TC\\wcx_ftp.ini"},
    {"  C:\\TC\\wcx_ftp.ini  ", "C:\\TC\\wcx_ftp.ini"},
    {" \t\"C:\\Program Files\\TC\\wcx_ftp.ini\" \t", "C:\\Program Files\\TC\\wcx_ftp.ini"},
    {"\" C:\\TC\\wcx_ftp.ini \"", "C:\\TC\\wcx_ftp.ini"},
    {"\"C:\\TC\\wcx_ftp.ini", "C:\\TC\\wcx_ftp.ini"},
    {"\\\\server\\share\\wcx_ftp.ini\"", "\\\\server\\share\\wcx_ftp.ini"},
    {"C:\\My Files\\wcx ftp.ini", "C:\\My Files\\wcx ftp.ini"},
    {"\"\"", ""},
    {"   ", ""},
    {"", ""},
};

class TypedPath : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(TypedPath, LosesOnlyQuotesAndBlanksAround) {
    EXPECT_EQ(CleanTypedPath(GetParam().typed), GetParam().used);
}

// Rows are named by index because paths hold characters a test name may not.
INSTANTIATE_TEST_SUITE_P(Table, TypedPath, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
