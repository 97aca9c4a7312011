/*
 * Pins down the number parsers and the printf-style formatter at their edges: prefixes, blanks,
 * signs, 32-bit limits and long output.
 */
#include "platform/numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(NumbersTest, ParseLongAsStrtolOn32Bits) {
    struct Case {
        const char* text;
        int32_t value;
        size_t used;
    } cases[] = {
        {"3", 3, 1},           {"  -12x", -12, 5},         {"+7", 7, 2},
        {"0x10", 16, 4},       {"0X1f", 31, 4},            {"010", 8, 3},
        {"09", 0, 1},          {"", 0, 0},                 {"abc", 0, 0},
        {"-", 0, 0},           {"0x", 0, 1},               {"2147483647", 2147483647, 10},
        {"2147483648", INT32_MAX, 10},                     {"-2147483648", INT32_MIN, 11},
        {"-2147483649", INT32_MIN, 11},                    {"99999999999999999999999", INT32_MAX, 23},
        {"4294967295", INT32_MAX, 10},
    };
    for (const Case& c : cases) {
        // The value 99 matches no row, so even an expected count of 0 has to be written by the
        // call.
        size_t used = 99;
        // Base 0 takes the base from the prefix: "010" is octal 8, while "09" stops at the 9 and
        // gives 0 with one character used. Blanks and sign count as used, so "  -12x" gives 5.
        EXPECT_EQ(platform::ParseLong(c.text, 0, &used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
        std::u16string wide(c.text, c.text + std::char_traits<char>::length(c.text));
        EXPECT_EQ(platform::ParseLong(wide), c.value) << c.text;
    }
    EXPECT_EQ(platform::ParseLong("ff", 16), 255);
    EXPECT_EQ(platform::ParseLong("12", 10), 12);
}

TEST(NumbersTest, ParseULongSaturatesAndReportsOverflow) {
    bool overflow = false;
    EXPECT_EQ(platform::ParseULong("4294967294", 10, nullptr, &overflow), 4294967294u);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(platform::ParseULong("4294967296", 10, nullptr, &overflow), 4294967295u);
    EXPECT_TRUE(overflow);
    // Minus one wraps to the same number that saturation gives, so only the flag tells them apart.
    // It is still true from the call before and must be reset.
    EXPECT_EQ(platform::ParseULong("-1", 10, nullptr, &overflow), 4294967295u);
    EXPECT_FALSE(overflow);
}

TEST(NumbersTest, StrPrintfFormatsAnyLength) {
    EXPECT_EQ(platform::StrPrintf("%s_%02d", "Lumora02", 3), "Lumora02_03");
    EXPECT_EQ(platform::StrPrintf("%s_%02d", "Lumora02", -3), "Lumora02_-3");
    EXPECT_EQ(platform::StrPrintf("%d bps", 115200), "115200 bps");
    EXPECT_EQ(platform::StrPrintf("%s", std::string(5000, 'x').c_str()).size(), 5000u);
}

}  // namespace
