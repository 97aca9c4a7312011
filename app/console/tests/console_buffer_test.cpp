// The console's text held apart from its view: rows wrapped on whole
// characters, their offsets followed append by append while the oldest go,
// places that stay put, and change records that turn the text before into
// the text after.
#include "app/console/console_buffer.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// Puts a line feed after each row and takes the last one off again. pop_back needs a row to be
// held; a configured buffer has at least one, be it empty.
std::u16string Joined(const clConsoleBuffer& buffer) {
    std::u16string text;
    for (const auto& row : buffer.Lines()) text += row + u'\n';
    text.pop_back();
    return text;
}

// Every offset of the rows joined by line feeds: its row, its place and
// back, and each row's start.
void ExpectFollows(const clConsoleBuffer& buffer) {
    // Offsets count from the first row held, while row numbers go on growing as rows drop: after
    // one drop FirstRow() is 1 and its start is still 0.
    int64_t start = 0;
    for (int64_t row = buffer.FirstRow(); row <= buffer.LastRow(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(buffer.RowStart(row), start);
        const int64_t end = start + static_cast<int64_t>(buffer.Row(row).size());
        // The end is included, as the line feed after a row belongs to that row: rows "ab" and "c"
        // have offsets 0 to 2 in the first and 3 to 4 in the second.
        for (int64_t offset = start; offset <= end; ++offset) EXPECT_EQ(buffer.RowAt(offset), row) << offset;
        EXPECT_EQ(buffer.OffsetOf({row, 0}), start);
        EXPECT_EQ(buffer.PlaceOf(end), (clConsolePlace{row, static_cast<int>(end - start)}));
        start = end + 1;
    }
    // The loop has also stepped over a line feed that the last row does not have, hence one less.
    EXPECT_EQ(buffer.Length(), start - 1);
    EXPECT_EQ(buffer.Text(0, buffer.Length()), Joined(buffer));
    EXPECT_EQ(buffer.Text(buffer.Start(), buffer.End()), Joined(buffer));
    EXPECT_EQ(buffer.RowAt(-1), buffer.FirstRow());
    EXPECT_EQ(buffer.RowAt(start + 5), buffer.LastRow());
}

// The text before, changed as the record says.
std::u16string Replayed(std::u16string before, const clConsoleChange& change, const clConsoleBuffer& after) {
    // Removal comes first, and InsertAt counts in what it leaves. With three rows kept, "1\n2\n"
    // given "3\n4" loses 2 units, which leaves "2\n", and the 3 new units go in at 2.
    before.erase(0, static_cast<size_t>(change.Removed));
    EXPECT_EQ(change.InsertAt, static_cast<int64_t>(before.size())) << "an append inserts at the end";
    return before + after.Text(change.InsertAt, change.InsertAt + change.Inserted);
}

// Each case takes one buffer through its appends, so a later append meets rows wrapped or dropped
// by an earlier one. After each, the offsets must fit the rows and the record must lead from the
// old text to the new.
TEST(ConsoleBuffer, FollowsAppendsAndDropsAndTellsWhatChanged) {
    const struct {
        const char* name;
        int32_t wrap, limit;
        std::vector<std::u16string> appends;
    } cases[] = {
        {"rows growing", 78, 100, {u"ab", u"c\nde", u"\n", u"\n\nf"}},
        {"rows wrapped", 4, 100, {u"abcdefghij", u"\u3042\u3044\u3046", u"\U0002000Bx\n"}},
        {"oldest rows dropped", 78, 3, {u"1\n2\n", u"3\n4", u"4\n5\n6", u"\n"}},
        {"an append longer than the limit", 78, 3, {u"old\nrow", u"a\nb\nc\nd\ne"}},
        {"the last row dropped as it grew", 78, 2, {u"ab", u"c\nd\ne"}},
        {"one row kept", 5, 1, {u"abc", u"defgh", u"\nij"}},
        {"clusters wrapped", 4, 3, {u"ab\u304B\u3099", u"e\u0301\U0001F1EF\U0001F1F5", u"\n\U0001F468\u200D\U0001F469"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clConsoleBuffer buffer;
        buffer.Configure(c.wrap, c.limit);
        for (const auto& append : c.appends) {
            const std::u16string before = Joined(buffer);
            const clConsoleChange change = buffer.Add(append.data(), append.size());
            ExpectFollows(buffer);
            // Nothing of the text before is left, so what was inserted must be the whole text:
            // with two rows kept, "ab" given "c\nd\ne" makes a row "abc" that goes at once, and
            // "d\ne" remains.
            const bool all = change.Removed == static_cast<int64_t>(before.size()) && change.InsertAt == 0;
            EXPECT_EQ(all ? buffer.Text(0, change.Inserted) : Replayed(before, change, buffer), Joined(buffer));
        }
        const int64_t held = buffer.Length();
        EXPECT_EQ(buffer.Clear(), (clConsoleChange{held, 0, 0}));
        ExpectFollows(buffer);
    }
}

using Rows = std::vector<std::u16string>;

Rows RowsOf(const clConsoleBuffer& buffer) { return Rows(buffer.Lines().begin(), buffer.Lines().end()); }

void Add(clConsoleBuffer& buffer, const std::u16string& text) { buffer.Add(text.data(), text.size()); }

// At a wrap of 78 these leave 0, 1 and 2 columns free, which decides whether a two-column
// character still fits.
const std::u16string kA78(78, u'a');
const std::u16string kA77(77, u'a');
const std::u16string kA76(76, u'a');
const std::u16string kWide = u"\u3042";      // full-width
const std::u16string kPair = u"\U0002000B";  // surrogate pair

// 77 columns and a two-column character would make 79, so it opens the next row and ends at column
// 2; 76 and 2 fill the row exactly. A row filled exactly is followed at once by an empty one.
TEST(ConsoleBuffer, WrapsAtDisplayColumns) {
    const std::u16string kana(78, u'\uFF71');  // half-width katakana
    const std::u16string symbols(78, u'\uFFE8');
    constexpr size_t kAll = std::u16string::npos;
    const struct {
        const char* name;
        std::u16string text;
        size_t count;  // units handed over; npos: the whole text
        Rows rows;
        // The column reached in the last row, in display columns and not units: a lone surrogate
        // after "a" gives 1 + 2 = 3.
        int column;
    } cases[] = {
        {"78 ASCII fill a row", kA78, kAll, {kA78, u""}, 0},
        {"the 79th starts the next row", kA78 + u"b", kAll, {kA78, u"b"}, 1},
        {"a line feed after a full row leaves an empty row", kA78 + u"\nb", kAll, {kA78, u"", u"b"}, 1},
        {"77 + full-width: the wide one starts the next row", kA77 + kWide, kAll, {kA77, kWide}, 2},
        {"76 + full-width fill the row", kA76 + kWide + u"b", kAll, {kA76 + kWide, u"b"}, 1},
        {"half-width katakana count one column", kana + u"b", kAll, {kana, u"b"}, 1},
        {"half-width symbol forms count one column", symbols, kAll, {symbols, u""}, 0},
        {"a surrogate pair is never split", kA77 + kPair, kAll, {kA77, kPair}, 2},
        {"a surrogate pair counts two columns", kA76 + kPair + u"b", kAll, {kA76 + kPair, u"b"}, 1},
        {"a lone high surrogate at the end counts two", u"a\xD840", kAll, {u"a\xD840"}, 3},
        {"a lone low surrogate counts two", u"\xDC0B" u"a", kAll, {u"\xDC0B" u"a"}, 3},
        {"control characters but LF are stored", u"a\rb\tc", kAll, {u"a\rb\tc"}, 5},
        {"a paragraph separator is a character", u"a\u2029b", kAll, {u"a\u2029b"}, 4},
        {"a decomposed accent counts with its letter", u"ae\u0300c", kAll, {u"ae\u0300c"}, 3},
        {"a 0 unit ends the text", std::u16string(u"ab\0cd", 5), kAll, {u"ab"}, 2},
        {"the count ends the text", u"abcd", 2, {u"ab"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clConsoleBuffer buffer;
        buffer.Configure(78, 1000);
        // Whichever comes first ends the text: a count of 2 stores "ab" of "abcd", and a 0 unit
        // stops the append after 2 units though its count is 5.
        buffer.Add(c.text.data(), c.count == kAll ? c.text.size() : c.count);
        EXPECT_EQ(RowsOf(buffer), c.rows);
        EXPECT_EQ(buffer.Column(), c.column);
    }
}

TEST(ConsoleBuffer, WrapStateCarriesAcrossAppends) {
    clConsoleBuffer buffer;
    buffer.Configure(78, 1000);
    Add(buffer, kA76);
    Add(buffer, u"b");
    Add(buffer, kWide);  // column 77: starts the next row
    EXPECT_EQ(RowsOf(buffer), (Rows{kA76 + u"b", kWide}));
    Add(buffer, std::u16string(1, kPair[0]));  // half a pair per append: one character
    Add(buffer, std::u16string(1, kPair[1]));
    // The full-width character takes 2 columns and the pair 2 more. A half alone counts two, so
    // the second half must join the first and add nothing, or this would be 6.
    EXPECT_EQ(buffer.Column(), 4);
}

TEST(ConsoleBuffer, KeepsTheRowLimit) {
    clConsoleBuffer buffer;
    buffer.Configure(78, 1000);
    std::u16string text;
    // Row i ends in the last digit of i, so the first row held shows which ones were dropped.
    for (int i = 0; i < 1000; ++i) {
        text += u'r';
        text += static_cast<char16_t>(u'0' + i % 10);
        text += u'\n';
    }
    Add(buffer, text);  // 1000 rows written and the 1001st begun
    ASSERT_EQ(buffer.Lines().size(), 1000u);
    EXPECT_EQ(buffer.Lines().front(), u"r1");
    EXPECT_EQ(buffer.Lines().back(), u"");
    // The x goes into the empty last row and only y opens a new one, so a single row drops.
    Add(buffer, u"x\ny");
    EXPECT_EQ(buffer.Lines().size(), 1000u);
    EXPECT_EQ(buffer.Lines().front(), u"r2");
    EXPECT_EQ(buffer.Lines().back(), u"y");
}

TEST(ConsoleBuffer, OneAppendLongerThanTheLimitKeepsItsLastRows) {
    clConsoleBuffer buffer;
    buffer.Configure(4, 3);
    Add(buffer, u"old\n");
    Add(buffer, u"1\n2\n3\n4\n5678ab");  // wraps after 4 columns
    EXPECT_EQ(RowsOf(buffer), (Rows{u"4", u"5678", u"ab"}));
    Add(buffer, u"\nc");
    EXPECT_EQ(RowsOf(buffer), (Rows{u"5678", u"ab", u"c"}));
}

TEST(ConsoleBuffer, RowLimitIsClamped) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The largest limit whose text limit (rows + 3) x 2 x 78 fits 32 bits.
    const int32_t largest = static_cast<int32_t>(kMax / 156 - 3);
    // Worked out in 64 bits because the second product does not fit 32: 13765920 x 156 is
    // 2147483520, 127 below the maximum, and one row more goes 29 over it.
    EXPECT_LE((int64_t{largest} + 3) * 156, kMax);
    EXPECT_GT((int64_t{largest} + 4) * 156, kMax);
    const struct {
        int32_t wanted, kept;
    } cases[] = {{1000, 1000}, {1, 1}, {0, 1}, {-7, 1}, {largest, largest}, {largest + 1, largest}, {kMax, largest}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        clConsoleBuffer buffer;
        buffer.Configure(78, c.wanted);
        EXPECT_EQ(buffer.MaxRows(), c.kept);
        EXPECT_EQ(buffer.Lines().size(), 1u);  // nothing reserved up front
    }
    // One row kept: the row being filled.
    clConsoleBuffer buffer;
    buffer.Configure(78, 0);
    Add(buffer, u"a\nb");
    EXPECT_EQ(RowsOf(buffer), (Rows{u"b"}));
}

TEST(ConsoleBuffer, SetUpAgainRemovesWhatWasHeld) {
    for (const std::u16string text : {u"abc\nde", u"abc"}) {
        clConsoleBuffer buffer;
        buffer.Configure(78, 10);
        buffer.Add(text.data(), text.size());
        // No row wraps here, so the length removed is that of the text given, its line feed
        // included: 6 and 3 units.
        EXPECT_EQ(buffer.Configure(78, 10), (clConsoleChange{static_cast<int64_t>(text.size()), 0, 0}));
    }
}

// Rows of the text given in one append or unit by unit.
std::vector<std::u16string> Wrapped(int32_t wrap, const std::u16string& text, bool unitByUnit) {
    clConsoleBuffer buffer;
    buffer.Configure(wrap, 100);
    if (unitByUnit) {
        // Halves of a pair, marks and joiners each arrive apart from the character they belong to.
        for (const char16_t unit : text) buffer.Add(&unit, 1);
    } else {
        buffer.Add(text.data(), text.size());
    }
    return {buffer.Lines().begin(), buffer.Lines().end()};
}

TEST(ConsoleBuffer, TheWrapNeverSplitsACharacter) {
    const std::u16string ga = u"\u304B\u3099";                    // か with a voiced mark: 2 columns
    const std::u16string flag = u"\U0001F1EF\U0001F1F5";          // two regional letters
    const std::u16string family = u"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::u16string accented = u"e\u0301";                   // 1 column
    // What fits is decided by whole characters: "abcd" takes 4 of 5 columns and the family needs
    // 2, so all its 8 units move to the next row. At a wrap of 1 a two-column character fits
    // nowhere and gets a row of its own.
    const struct {
        const char* name;
        int32_t wrap;
        std::u16string text;
        std::vector<std::u16string> rows;
    } cases[] = {
        {"a voiced mark stays with its kana", 4, u"ab" + ga + u"c", {u"ab" + ga, u"c"}},
        {"a kana that does not fit moves whole", 4, u"abc" + ga, {u"abc", ga}},
        {"a flag that does not fit moves whole", 4, u"abc" + flag, {u"abc", flag}},
        {"a joined family moves whole", 5, u"abcd" + family + u"x", {u"abcd", family + u"x"}},
        {"an accent keeps its letter's column", 3, u"ab" + accented + u"c", {u"ab" + accented, u"c"}},
        {"so does the first joining mark", 3, u"abe\u0300c", {u"abe\u0300", u"c"}},
        {"a wide character wider than a row stands alone", 1, u"a\u3042b", {u"a", u"\u3042", u"b", u""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wrapped(c.wrap, c.text, false), c.rows);
    }
    // A mark that comes in an append of its own joins the character before.
    EXPECT_EQ(Wrapped(6, u"ab" + ga + u"c", true), (std::vector<std::u16string>{u"ab" + ga + u"c"}));
    EXPECT_EQ(Wrapped(78, u"x" + family, true), (std::vector<std::u16string>{u"x" + family}));
}

TEST(ConsoleBuffer, StepsByWholeCharactersAndStaysInTheRowsHeld) {
    clConsoleBuffer buffer;
    buffer.Configure(78, 3);
    // Four rows for a limit of three: "old" goes and row numbers begin at 1. Row 1 has 8 units:
    // two letters, a kana with its mark at 2, and a flag of four units at 4.
    const std::u16string text = u"old\nab\u304B\u3099\U0001F1EF\U0001F1F5\ncd\ne\u0301";
    buffer.Add(text.data(), text.size());
    ASSERT_EQ(buffer.FirstRow(), 1);
    // Forward through every character and back again, over row ends.
    const std::vector<clConsolePlace> stops = {{1, 0}, {1, 1}, {1, 2}, {1, 4}, {1, 8}, {2, 0},
                                               {2, 1}, {2, 2}, {3, 0}, {3, 2}};
    // Neighbours in the list must lead to each other both ways. The end of a row, {1, 8}, and the
    // start of the next, {2, 0}, are separate stops one step apart.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        EXPECT_EQ(buffer.NextCharacter(stops[i]), stops[i + 1]) << i;
        EXPECT_EQ(buffer.PreviousCharacter(stops[i + 1]), stops[i]) << i;
    }
    // Nothing before the first row held, nothing past the end.
    EXPECT_EQ(buffer.PreviousCharacter({1, 0}), (clConsolePlace{1, 0}));
    EXPECT_EQ(buffer.NextCharacter({3, 2}), (clConsolePlace{3, 2}));
    // Places inside a character or outside the rows come to a boundary held.
    EXPECT_EQ(buffer.Clamped({1, 3}), (clConsolePlace{1, 2}));
    // A place inside a character goes back to its start: 6 lies in the flag at 4 to 8.
    EXPECT_EQ(buffer.Clamped({1, 6}), (clConsolePlace{1, 4}));
    EXPECT_EQ(buffer.Clamped({0, 2}), (clConsolePlace{1, 0}));
    EXPECT_EQ(buffer.Clamped({9, 0}), (clConsolePlace{3, 2}));
    EXPECT_EQ(buffer.PlaceOf(buffer.OffsetOf({1, 5})), (clConsolePlace{1, 4}));
}

}  // namespace
