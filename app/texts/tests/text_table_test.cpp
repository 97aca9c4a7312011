#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/texts/text_table.h"

namespace {

// Columns a text takes in a fixed-pitch Japanese font: ASCII and half-width
// katakana one, everything else (full-width) two.
int DisplayWidth(std::u16string_view text) {
    int width = 0;
    for (char16_t c : text) width += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? 1 : 2;
    return width;
}

// The printf conversions of a text in order, e.g. {"%d", "%d", "%d"}; "%%" is no conversion.
std::vector<std::string> Conversions(std::u16string_view text) {
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') continue;
        std::string spec = "%";
        while (++i < text.size()) {
            char16_t c = text[i];
            if (c >= 0x80) break;  // a stray '%' before Japanese text
            spec += static_cast<char>(c);
            if (std::string_view("diouxXcsSeEfgGaApn%").find(static_cast<char>(c)) !=
                std::string_view::npos)
                break;
        }
        if (spec != "%%") found.push_back(spec);
    }
    return found;
}

// What the program relies on besides the words: menu mnemonics ("&F") and the
// patterns of file-dialog filters (every second field between '|').
std::vector<std::u16string> Markup(std::u16string_view text) {
    std::vector<std::u16string> found;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'&') found.emplace_back(text.substr(i, 2));
    if (text.find(u'|') == std::u16string_view::npos) return found;
    size_t field = 0;
    for (size_t start = 0; start <= text.size(); ++field) {
        size_t end = std::min(text.find(u'|', start), text.size());
        if (field % 2 == 1) found.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

std::u16string_view Text(int entry, int language) {
    return TextTable[entry][language];
}

TEST(TextTableTest, EveryEntryHasBothLanguagesWithTheSameFormatAndMarkup) {
    for (int entry = 0; entry < kTextTableSize; ++entry) {
        ASSERT_NE(TextTable[entry][0], nullptr) << entry;
        ASSERT_NE(TextTable[entry][1], nullptr) << entry;
        EXPECT_FALSE(Text(entry, 0).empty()) << entry;
        EXPECT_FALSE(Text(entry, 1).empty()) << entry;
        EXPECT_EQ(Conversions(Text(entry, 0)), Conversions(Text(entry, 1))) << entry;
        EXPECT_EQ(Markup(Text(entry, 0)), Markup(Text(entry, 1))) << entry;
    }
    EXPECT_EQ(Conversions(Text(30, 1)), (std::vector<std::string>{"%d", "%d", "%d"}));
    EXPECT_EQ(Conversions(Text(60, 1)), std::vector<std::string>{"%s"});
    EXPECT_EQ(Markup(Text(77, 1)), std::vector<std::u16string>({u"*.ini", u""}));
}

TEST(TextTableTest, PaddedLabelsKeepTheirWidths) {
    struct Range {
        int first, last;
        size_t englishLength;
    } ranges[] = {{15, 17, 15}, {41, 59, 21}, {82, 82, 14}, {60, 60, 19}};
    for (const Range& r : ranges)
        for (int entry = r.first; entry <= r.last; ++entry)
            EXPECT_EQ(Text(entry, 1).size(), r.englishLength) << entry;
    // The saved settings text lines its comments up in a Japanese font too.
    for (int entry = 41; entry <= 59; ++entry) EXPECT_EQ(DisplayWidth(Text(entry, 0)), 21) << entry;
    // The "not selected" comment is written as a whole line in both languages.
    EXPECT_EQ(Text(60, 0).back(), u'\n');
    EXPECT_EQ(Text(60, 1).back(), u'\n');
}

}  // namespace
