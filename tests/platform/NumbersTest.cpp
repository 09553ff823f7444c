#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace salon {
namespace {

struct DecimalCase {
    std::string text;
    bool readable;
    double value;  // when readable
};

// Texts as they appear in data files; the expected value is what en-US's most lenient reading
// gives, 0 when unreadable.
const DecimalCase kDecimalCases[] = {
    {"0,5", true, 5},  // ',' groups thousands, it is not a decimal comma
    {"1,000.25", true, 1000.25},
    {"1,,2", true, 12},
    {"1,.5", true, 1.5},
    {"1e-1", true, 0.1},
    {"1.5e2", true, 150},
    {"2E+3", true, 2000},
    {"(2)", true, -2},
    {"2-", true, -2},
    {"2 -", true, -2},
    {"+3", true, 3},
    {"3+", true, 3},
    {"$3", true, 3},
    {"3$", true, 3},
    {"-$3", true, -3},
    {"$-3", true, -3},
    {"($3)", true, -3},
    {"-$ 3", true, -3},
    {" 7 ", true, 7},
    {"\t3\r", true, 3},
    {"\n\v\f8\f", true, 8},
    {".5", true, 0.5},
    {"5.", true, 5},
    {"-0.25", true, -0.25},
    {"007", true, 7},
    {"1e-400", true, 0},  // too small: the nearest value
    {"", false, 0},
    {"   ", false, 0},
    {"abc", false, 0},
    {"1.2.3", false, 0},
    {",5", false, 0},
    {"1.2,3", false, 0},
    {"(-2)", false, 0},
    {"-(2)", false, 0},
    {"(2)-", false, 0},
    {"-2-", false, 0},
    {"(2", false, 0},
    {"2)", false, 0},
    {"- 3", false, 0},
    {"$$3", false, 0},
    {"$3$", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"e5", false, 0},
    {".", false, 0},
    {"-", false, 0},
    {"1 2", false, 0},
    {"0x10", false, 0},
    {"1e400", false, 0},  // too large: refused rather than infinite
    {"inf", false, 0},
    {"nan", false, 0},
};

TEST(NumbersTest, DecimalTable) {
    for (const DecimalCase& c : kDecimalCases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        double d = -99;
        ASSERT_EQ(TryParseDecimalEnUS(c.text, &d), c.readable);
        if (c.readable) {
            EXPECT_EQ(d, c.value);
        } else {
            EXPECT_EQ(d, -99);  // left alone
        }
        // The float form is the nearest float to the same value (0.1f for "1e-1").
        EXPECT_EQ(ParseDecimalEnUS(c.text), static_cast<float>(c.value));
    }
}

TEST(NumbersTest, DecimalFloatRangeAndRounding) {
    // Fits a double but not a float: unreadable as a float.
    double d = 0;
    EXPECT_TRUE(TryParseDecimalEnUS("1e39", &d));
    EXPECT_EQ(d, 1e39);
    float f = -99;
    EXPECT_FALSE(TryParseDecimalEnUS("1e39", &f));
    EXPECT_EQ(f, -99);
    EXPECT_EQ(ParseDecimalEnUS("1e39"), 0.0f);
    EXPECT_EQ(ParseDecimalEnUS("1e-50"), 0.0f);
    EXPECT_TRUE(std::signbit(ParseDecimalEnUS("-1e-50")));
    // Long digit runs and a long exponent still read.
    EXPECT_EQ(ParseDecimalEnUS("0.000000000000000000000000000000000000000000000000000000001e57"),
              1.0f);
    EXPECT_EQ(ParseDecimalEnUS("1,234,567,890,123"), 1234567890123.0f);
    EXPECT_EQ(ParseDecimalEnUS("1e-99999999999999999999"), 0.0f);
    EXPECT_EQ(ParseDecimalEnUS("1e99999999999999999999"), 0.0f);
    // Only the string_view's characters are read.
    EXPECT_EQ(ParseDecimalEnUS(std::string_view("12345", 2)), 12.0f);
}

TEST(NumbersTest, IntStrict) {
    struct Case {
        std::string text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"3", true, 3},
        {" -7 ", true, -7},
        {"+4", true, 4},
        {"\t12\n", true, 12},
        {"007", true, 7},
        {"2147483647", true, std::numeric_limits<int32_t>::max()},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"3.0", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1_", false, 0},
        {"1,000", false, 0},
        {"4-", false, 0},
        {"(4)", false, 0},
        {"$4", false, 0},
        {"1e2", false, 0},
        {"+-4", false, 0},
        {"--4", false, 0},
        {"- 4", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"4 2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        int32_t value = -99;
        ASSERT_EQ(TryParseIntStrict(c.text, &value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : -99);
    }
}

}  // namespace
}  // namespace salon
