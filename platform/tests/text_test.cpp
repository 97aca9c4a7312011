#include "platform/text.h"

#include <gtest/gtest.h>

#include "tests/support/repeated_text.h"

namespace {

using testsupport::Repeated;

TEST(TextTest, Utf8AndUtf16RoundTrip) {
    const std::string samples[] = {"", "COM3", "\xE3\x82\xAB\xE3\x83\xA1\xE3\x83\xA9",
                                   "\xF0\x9F\x98\x80 emoji"};
    for (const std::string& s : samples) EXPECT_EQ(platform::Utf16ToUtf8(platform::Utf8ToUtf16(s)), s);
    EXPECT_EQ(platform::Utf8ToUtf16("\xF0\x9F\x98\x80").size(), 2u);  // surrogate pair
}

TEST(TextTest, InvalidInputBecomesReplacementCharacters) {
    EXPECT_EQ(platform::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(platform::Utf8ToUtf16("\xE3\x82"), u"\uFFFD\uFFFD");  // cut short
    const char16_t lone[] = {u'x', 0xD800, 0};
    EXPECT_EQ(platform::Utf16ToUtf8(lone), "x\xEF\xBF\xBD");
}

TEST(TextTest, FileTextDecodesUtf8OrCp932) {
    EXPECT_EQ(platform::DecodeFileText("plain"), "plain");
    EXPECT_EQ(platform::DecodeFileText("\xE3\x81\x82"), "\xE3\x81\x82");
    EXPECT_EQ(platform::DecodeFileText("\x82\xA0"), "\xE3\x81\x82");  // hiragana a in CP932
    EXPECT_EQ(platform::SkipUtf8Bom("\xEF\xBB\xBFx"), "x");
    EXPECT_EQ(platform::SkipUtf8Bom("x"), "x");
}

TEST(TextTest, TextStartIsCutOnACharacterOfItsOwnEncoding) {
    // 256 bytes are kept of longer texts, which bring at least one byte more.
    const std::string a = "\xE3\x81\x82", aCp932 = "\x82\xA0";  // hiragana a
    const std::string ko = "\xE4\xB9\x95", koCp932 = "\xE5\x68";  // a kanji whose CP932 lead is in E0-FC
    const std::string smile = "\xF0\x9F\x98\x80";
    const struct {
        std::string bytes, expected;
    } cases[] = {
        // CP932 double-byte characters are made of bytes that look like
        // UTF-8 continuations; a lead byte left at the cut goes.
        {"Serial=" + Repeated(aCp932, 130), "Serial=" + Repeated(a, 124)},
        {"OK " + Repeated(aCp932, 130), "OK " + Repeated(a, 126)},
        {"OK " + Repeated(koCp932, 130), "OK " + Repeated(ko, 126)},
        {std::string(255, 'A') + aCp932, std::string(255, 'A')},
        {Repeated("\xB1", 300), Repeated("\xEF\xBD\xB1", 256)},  // half-width katakana, one byte each
        {"\x82\xA0" "x", a + "x"},                          // not cut: the whole text
        // Half-width katakana whose bytes look like a UTF-8 character that
        // ends at the cut, but a continuation byte follows it.
        {std::string(254, 'A') + "\xC2\xB1\xB1", std::string(254, 'A') + "\xEF\xBE\x82\xEF\xBD\xB1"},
        // UTF-8: the character that crosses the cut is left out whole.
        {std::string(255, 'A') + a, std::string(255, 'A')},
        {std::string(254, 'A') + a, std::string(254, 'A')},
        {std::string(253, 'A') + a + "B", std::string(253, 'A') + a},
        {std::string(253, 'A') + smile, std::string(253, 'A')},
        {std::string(254, 'A') + smile, std::string(254, 'A')},
        {std::string(255, 'A') + smile, std::string(255, 'A')},
        {std::string(252, 'A') + smile + "B", std::string(252, 'A') + smile},
        {Repeated(a, 90), Repeated(a, 85)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::DecodeFileTextStart(c.bytes, 256), c.expected) << c.bytes.substr(0, 12);
    }
}

TEST(TextTest, ConversionsTakeNullAsEmpty) {
    std::string narrow = "old";
    platform::WideToMultiByteString(nullptr, narrow);
    EXPECT_EQ(narrow, "");
    platform::WideToMultiByteString(u"ab\u00e9", narrow);
    EXPECT_EQ(narrow, "ab\xC3\xA9");
    std::u16string wide = u"old";
    platform::MultiByteToWideString(nullptr, wide);
    EXPECT_EQ(wide, u"");
    platform::MultiByteToWideString("x", wide);
    EXPECT_EQ(wide, u"x");
}

TEST(TextTest, AsciiCaseRulesIgnoreOtherLetters) {
    EXPECT_TRUE(platform::EqualsNoCase("Camera Link API", "camera link api"));
    EXPECT_FALSE(platform::EqualsNoCase("\xC3\x89", "\xC3\xA9"));  // non-ASCII compared exactly
    EXPECT_EQ(platform::TrimBlanks(" \t a b \t"), "a b");
    EXPECT_EQ(platform::CutToUtf16Units("\xF0\x9F\x98\x80x", 1), "");  // a pair is not split
}

}  // namespace
