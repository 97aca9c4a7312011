/*
 * Checks the verdict and the output value together over one table: both edges of the range,
 * leading zeros, numbers beyond 32 and 64 bits, and text with anything but ASCII digits.
 */
#include "app/dialogs/timeout_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TimeoutEntry, AcceptsOnlyDigitsWithinTheRange) {
    const struct {
        std::u16string text;
        TimeoutEntry result;
        uint32_t value;
    } cases[] = {
        {u"100", TimeoutEntry::Valid, 100},
        {u"20000", TimeoutEntry::Valid, 20000},
        {u"4294967294", TimeoutEntry::Valid, 4294967294u},
        {u"0000000000000100", TimeoutEntry::Valid, 100},  // leading zeros do not count
        {u"99", TimeoutEntry::OutOfRange, 0},
        {u"0", TimeoutEntry::OutOfRange, 0},
        {u"4294967295", TimeoutEntry::OutOfRange, 0},
        {u"4294967396", TimeoutEntry::OutOfRange, 0},            // would wrap to 100
        {u"18446744073709551716", TimeoutEntry::OutOfRange, 0},  // 2^64 + 100
        {u"", TimeoutEntry::NotANumber, 0},
        {u"abc", TimeoutEntry::NotANumber, 0},
        {u" 100", TimeoutEntry::NotANumber, 0},
        {u"-100", TimeoutEntry::NotANumber, 0},
        {u"１００", TimeoutEntry::NotANumber, 0},  // full-width digits
    };
    for (const auto& c : cases) {
        // Reset for each case, because a refused entry leaves the output untouched. The 0 listed
        // with the refused entries thus proves that nothing was written, not that 0 was the
        // result.
        uint32_t value = 0;
        EXPECT_EQ(ParseTimeoutEntry(c.text, &value), c.result) << c.value;
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
