// The number rule as a table: decimal, signs, 32-bit bounds, hexadecimal prefixes, and
// every form that is no number.
#include <gtest/gtest.h>

#include <climits>

#include "support/base/VnNumber.h"

namespace {

struct NumberCase {
    const char* text;
    bool isNumber;
    int32_t value;
};

const NumberCase kCases[] = {
    {"0", true, 0},
    {"42", true, 42},
    {" 42", true, 42},
    {"   -7", true, -7},
    {"+15", true, 15},
    {"010", true, 10},
    {"2147483647", true, INT32_MAX},
    {"-2147483648", true, INT32_MIN},
    {"$FF", true, 255},
    {"$ff", true, 255},
    {"0x1A", true, 26},
    {"0X1a", true, 26},
    {"x10", true, 16},
    {"X10", true, 16},
    {"$FFFFFFFF", true, -1},
    {"$80000000", true, INT32_MIN},
    {"$000000001", true, 1},  // leading zeros do not count toward the 8 digits
    {"$0", true, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"-", false, 0},
    {"+", false, 0},
    {"-$10", false, 0},
    {"+0x10", false, 0},
    {"$", false, 0},
    {"0x", false, 0},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999", false, 0},
    {"$100000000", false, 0},
    {"12abc", false, 0},
    {"42 ", false, 0},
    {"\t42", false, 0},
    {"4 2", false, 0},
    {"$FG", false, 0},
    {"0b101", false, 0},
};

class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, ParsesOrGivesDefault) {
    const NumberCase& c = GetParam();
    int32_t v = 12345;
    EXPECT_EQ(TryParseNumber(c.text, v), c.isNumber) << "text '" << c.text << "'";
    if (c.isNumber) {
        EXPECT_EQ(v, c.value) << "text '" << c.text << "'";
        EXPECT_EQ(StrToIntDef(c.text, -99), c.value);
    } else {
        EXPECT_EQ(v, 12345) << "a failed parse must leave the output alone";
        EXPECT_EQ(StrToIntDef(c.text, -99), -99);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, NumberRule, ::testing::ValuesIn(kCases));

}  // namespace
