// What the console counts as a character and as a word: characters whole
// whatever units make them, words as the edit control takes them for the
// operator, and as Qt takes them for a screen reader.
#include "app/console/console_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QString Q(const std::u16string& text) { return ConsoleUnitsText(text); }

// A Japanese row as a camera's help text gives it: no blank, no ASCII
// separator, kanji, kana and full-width punctuation.
const std::u16string kJapanese =
    u"日本語の長い行：カメラの設定を送信します。露光時間、ゲイン、オフセットを";
// Characters of several units between bars: a flag, a family of joined
// emoji, a letter with a combining accent.
const std::u16string kClusters = u"が|\U0001F1EF\U0001F1F5|\U0001F468\u200D\U0001F469\u200D\U0001F467|e\u0301|";

// A text and the units where its characters or words start, as a table row.
struct Stops {
    const char* name;
    std::u16string text;
    std::vector<int> stops;
};

TEST(ConsoleText, CharactersAreWholeWhateverUnitsMakeThem) {
    const Stops cases[] = {
        {"ASCII", u"ab", {0, 1, 2}},
        {"a grave accent, the first joining mark", u"e\u0300x", {0, 2, 3}},
        {"an acute accent", u"e\u0301x", {0, 2, 3}},
        {"a kana with a voiced mark", u"\u304B\u3099", {0, 2}},
        {"a surrogate pair", u"a\U0002000B", {0, 1, 3}},
        {"flag, family, accent between bars", kClusters, {0, 1, 2, 6, 7, 15, 16, 18, 19}},
        {"nothing", u"", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConsoleCharacterStops(Q(c.text)), c.stops);
        // Each step of the row goes from one stop to the next and back;
        // a unit inside a character belongs to it.
        for (size_t i = 0; i + 1 < c.stops.size(); ++i) {
            EXPECT_EQ(ConsoleNextCharacter(c.text, c.stops[i]), c.stops[i + 1]);
            EXPECT_EQ(ConsolePreviousCharacter(c.text, c.stops[i + 1]), c.stops[i]);
            for (int unit = c.stops[i]; unit < c.stops[i + 1]; ++unit)
                EXPECT_EQ(ConsoleCharacterStart(c.text, unit), c.stops[i]) << unit;
        }
    }
}

TEST(ConsoleText, WordsAreTakenAsTheEditControlTakesThem) {
    const Stops cases[] = {
        {"words, blanks and a separator", u"alpha beta, gamma", {0, 5, 6, 10, 11, 12, 17}},
        {"a Japanese row is one word", kJapanese, {0, static_cast<int>(kJapanese.size())}},
        {"a separator after Japanese is not part of it", u"が,", {0, 1, 2}},
        {"a bar beside characters of several units", kClusters, {0, 1, 2, 6, 7, 15, 16, 18, 19}},
        {"each separator an item of its own", u"a->=b", {0, 1, 2, 3, 4, 5}},
        {"every separator, each between letters",
         u"a.a,a?a!a@a#a$a:a;a-a<a>a[a]a(a)a{a}a=a/a+a%a&a^a*a'a\"a`a~a|a\\a",
         {}},
        {"an underscore is part of a word", u">12 GAIN_G_ODD=123", {0, 1, 3, 4, 14, 15, 18}},
        {"a run of blanks of several kinds", u"a \t\u00A0 b", {0, 1, 5, 6}},
        {"a separator with a mark is one", u"a,\u0301b", {0, 1, 3, 4}},
        {"a row's end in a word", u"ab\ncd", {0, 2, 3, 5}},
        {"nothing", u"", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> stops = c.stops;
        if (stops.empty())
            for (int at = 0; at <= static_cast<int>(c.text.size()); ++at) stops.push_back(at);
        EXPECT_EQ(ConsoleWordStops(Q(c.text)), stops);
    }
}

TEST(ConsoleText, ScreenReadersGetQtsWords) {
    // Qt splits a run of Japanese where its script changes and glues
    // punctuation to it; screen readers expect its words.
    EXPECT_EQ(ConsoleReaderWordStops(QStringLiteral("が,")), (std::vector<int>{0, 2}));
    EXPECT_GT(ConsoleReaderWordStops(Q(kJapanese)).size(), 2u);
    EXPECT_EQ(ConsoleReaderWordStops(QStringLiteral("alpha beta, gamma")),
              (std::vector<int>{0, 5, 6, 10, 11, 12, 17}));
}

TEST(ConsoleText, TheWordAtAUnitAndTheNextAndPreviousWordStarts) {
    const struct {
        const char* name;
        std::u16string text;
        int unit;
        std::pair<int, int> word;
        int next, previous;
    } cases[] = {
        {"in a word", u"alpha beta, gamma", 7, {6, 10}, 10, 6},
        {"on a separator", u"alpha beta, gamma", 10, {10, 11}, 12, 6},
        {"on blanks, skipped by the moves", u"alpha beta, gamma", 11, {11, 12}, 12, 10},
        {"at the end: the last word", u"alpha beta", 10, {6, 10}, 10, 6},
        {"on kanji in a Japanese row", kJapanese, 13, {0, static_cast<int>(kJapanese.size())},
         static_cast<int>(kJapanese.size()), 0},
        {"on a kana before a separator", u"が,", 0, {0, 1}, 1, 0},
        {"on a family of emoji", kClusters, 9, {7, 15}, 15, 7},
        {"after the flag", kClusters, 6, {6, 7}, 7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = Q(c.text);
        EXPECT_EQ(ConsoleWordAt(text, c.unit), c.word);
        EXPECT_EQ(ConsoleNextWordStart(text, c.unit), c.next);
        EXPECT_EQ(ConsolePreviousWordStart(text, c.unit), c.previous);
    }
}

}  // namespace
