// The number rule over its table (testkit/NumberCases.h): decimal, signs, 32-bit bounds,
// hexadecimal prefixes, and every form that is no number.
#include <gtest/gtest.h>

#include <ostream>

#include "support/base/VnNumber.h"
#include "testkit/NumberCases.h"

namespace {

class NumberRule : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(NumberRule, ParsesOrGivesDefault) {
    const TNumberCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Table, NumberRule, ::testing::ValuesIn(NumberCases()));

}  // namespace
