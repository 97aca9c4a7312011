// The port list as the exports hand it out, built from injected sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parvex.h"
#include "test_support.h"

namespace parvex {
namespace {

using test::UsePorts;

// Replaces the port list through UsePorts with chosen names and descriptions, then reads it back
// through the exported getters, in UTF-16 and UTF-8. Indices are positions in the sorted list, so
// the tests expect sorted places and not the order of the injected names. Each UsePorts call puts
// a new list in place of the last one, while LastSelect is separate from the list and lives on.
std::vector<std::u16string> NamesW() {
    std::vector<std::u16string> names;
    for (int i = 0; i < ParvexGetNumOfPorts(); ++i) names.emplace_back(ParvexGetPortNameW(i));
    return names;
}

TEST(PortList, SortsByUtf16UnitsAndBuildsPaths) {
    // Names are compared unit by unit with no regard for numbers: "ttyUSB10" comes before
    // "ttyUSB2" because '1' is less than '2', and "COM1" before "com1" because capitals have lower
    // codes.
    UsePorts({"ttyUSB10", "ttyS0", "ttyUSB2", "pts/5", "ttyUSB1", "COM1", "com1"});
    EXPECT_EQ(NamesW(), (std::vector<std::u16string>{u"COM1", u"com1", u"pts/5", u"ttyS0", u"ttyUSB1",
                                                     u"ttyUSB10", u"ttyUSB2"}));
    for (int i = 0; i < ParvexGetNumOfPorts(); ++i) {
        const std::u16string name = ParvexGetPortNameW(i);
        EXPECT_EQ(std::u16string(ParvexGetFileNameW(i)), u"/dev/" + name);
        EXPECT_EQ(std::string(ParvexGetFileNameA(i)), "/dev/" + std::string(ParvexGetPortNameA(i)));
    }
    EXPECT_STREQ(ParvexGetPortNameA(2), "pts/5");
}

TEST(PortList, SortsNamesBeyondAsciiByCodeUnits) {
    // U+FF21 (fullwidth A) sorts after every ASCII name; a name outside the
    // basic plane sorts by its surrogates, before U+FF21.
    UsePorts({"\xEF\xBC\xA1", "\xF0\x9F\x98\x80", "z"});
    // U+1F600 is stored as the units D83D DE00. D83D is below FF21, so it comes first, although
    // its code point is the higher one.
    EXPECT_EQ(NamesW(), (std::vector<std::u16string>{u"z", u"\U0001F600", u"\uFF21"}));
    EXPECT_STREQ(ParvexGetPortNameA(1), "\xF0\x9F\x98\x80");
}

// Duplicate names keep their own rows, and a description goes to each row with that name, so both
// ttyS4 rows get "Serial port". The limit counts UTF-16 units, not bytes: 127 units that take 381
// bytes in UTF-8 are kept, while 128 ASCII characters are dropped.
TEST(PortList, MergesDescriptionsByExactName) {
    std::string japanese127;
    for (int i = 0; i < 127; ++i) japanese127 += "\xE3\x81\x82";  // U+3042: one unit, three bytes
    const std::string ascii128(128, 'd');
    UsePorts({"ttyUSB0", "ttyS4", "ttyS4", "ttyACM0", "ttyACM1", "ttyS9"},
             {{"ttyUSB0", "first device"},
              {"ttyUSB0", "later device"},       // a later device wins
              {"ttyS4", "Serial port"},
              {"ttyUSB7", "not a listed port"},  // ignored
              {"ttyACM0", japanese127},          // 127 units: kept
              {"ttyACM1", ascii128},             // 128 units: dropped
              {"ttys9", "other case"}});         // names compare with case
    ASSERT_EQ(ParvexGetNumOfPorts(), 6);
    const struct {
        const char* name;
        std::string description;
    } expected[] = {{"ttyACM0", japanese127}, {"ttyACM1", ""},     {"ttyS4", "Serial port"},
                    {"ttyS4", "Serial port"}, {"ttyS9", ""},        {"ttyUSB0", "later device"}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(ParvexGetPortNameA(i), expected[i].name);
        EXPECT_EQ(std::string(ParvexGetDescriptionA(i)), expected[i].description);
        // A port without a description gives an empty string; null is kept for an index outside
        // the list.
        ASSERT_NE(ParvexGetDescriptionW(i), nullptr);
    }
    EXPECT_EQ(std::u16string(ParvexGetDescriptionW(0)).size(), 127u);
    EXPECT_EQ(std::u16string(ParvexGetDescriptionW(2)), u"Serial port");
    EXPECT_EQ(std::u16string(ParvexGetFileNameW(3)), u"/dev/ttyS4");
}

TEST(PortList, GettersAreNullOutsideTheList) {
    UsePorts({"ttyS0", "ttyS1"});
    // Both sides of the valid range 0 to 1 are tried, and the extreme values too, where arithmetic
    // on the index could overflow.
    for (int index : {-1, 2, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ParvexGetPortNameW(index), nullptr);
        EXPECT_EQ(ParvexGetPortNameA(index), nullptr);
        EXPECT_EQ(ParvexGetFileNameW(index), nullptr);
        EXPECT_EQ(ParvexGetFileNameA(index), nullptr);
        EXPECT_EQ(ParvexGetDescriptionW(index), nullptr);
        EXPECT_EQ(ParvexGetDescriptionA(index), nullptr);
    }
    // With an empty list even index 0 is outside, and a name that was found before is no longer
    // there.
    UsePorts({});
    EXPECT_EQ(ParvexGetNumOfPorts(), 0);
    EXPECT_EQ(ParvexGetPortNameW(0), nullptr);
    EXPECT_EQ(ParvexGetDescriptionA(0), nullptr);
    EXPECT_EQ(ParvexGetIndexW(u"ttyS0"), -1);
}

TEST(PortList, IndexLookupIsExact) {
    UsePorts({"ttyS3", "pts/5", "ttyS3", "ttyUSB0"});  // ttyS3 twice: the first counts
    const struct {
        const char16_t* name;
        int index;
    } cases[] = {{u"pts/5", 0},  {u"ttyS3", 1},  {u"ttyUSB0", 3}, {u"ttys3", -1},
                 {u"ttyS3 ", -1}, {u"ttyS", -1}, {u"", -1},      {nullptr, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ParvexGetIndexW(c.name), c.index);
        std::string utf8;
        if (c.name != nullptr) {
            // Taking each unit as one byte is enough here because all the names in the table are
            // ASCII.
            for (const char16_t* p = c.name; *p != 0; ++p) utf8 += static_cast<char>(*p);
        }
        EXPECT_EQ(ParvexGetIndexA(c.name == nullptr ? nullptr : utf8.c_str()), c.index);
    }
}

// LastSelect is a bare number that a new list does not adjust. Here it stays 2 although two ports
// are left, and ttyS2, which it stood for, is now at index 1. A caller that holds an index over a
// new enumeration must look the name up again.
TEST(PortList, NewEnumerationKeepsLastSelectAndMovesIndices) {
    UsePorts({"ttyS0", "ttyS1", "ttyS2"});
    LastSelect = 2;
    UsePorts({"ttyS0", "ttyS2"});  // ttyS1 unplugged
    int last = 99;
    EXPECT_EQ(ParvexGetLastSelect(&last), 0);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(ParvexGetIndexW(u"ttyS2"), 1);
    EXPECT_EQ(ParvexGetLastSelect(nullptr), 3);
    LastSelect = -1;
}

}  // namespace
}  // namespace parvex
