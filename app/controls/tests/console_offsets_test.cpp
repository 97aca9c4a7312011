// Where the rows start in the joined text, followed append by append while
// rows wrap and the oldest go, checked against the rows joined anew.
#include "app/controls/console_offsets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every offset of the rows joined by line feeds: its row, and each row's start.
void ExpectFollows(const clConsoleRows& rows, const clConsoleOffsets& offsets) {
    int64_t start = 0;
    for (size_t index = 0; index < rows.Lines.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(offsets.Start(index), start);
        const int64_t end = start + static_cast<int64_t>(rows.Lines[index].size());
        for (int64_t offset = start; offset <= end; ++offset) EXPECT_EQ(offsets.RowAt(offset), index) << offset;
        start = end + 1;
    }
    EXPECT_EQ(offsets.Length(), start - 1);
    EXPECT_EQ(offsets.RowAt(-1), 0u);
    EXPECT_EQ(offsets.RowAt(start + 5), rows.Lines.size() - 1);
}

TEST(ConsoleOffsets, FollowTheRowsAcrossAppendsAndDrops) {
    const struct {
        const char* name;
        int32_t wrap, limit;
        std::vector<std::u16string> appends;
    } cases[] = {
        {"rows growing", 78, 100, {u"ab", u"c\nde", u"\n", u"\n\nf"}},
        {"rows wrapped", 4, 100, {u"abcdefghij", u"\u3042\u3044\u3046", u"\U0002000Bx\n"}},
        {"oldest rows dropped", 78, 3, {u"1\n2\n", u"3\n4", u"4\n5\n6", u"\n"}},
        {"an append longer than the limit", 78, 3, {u"old\nrow", u"a\nb\nc\nd\ne"}},
        {"one row kept", 5, 1, {u"abc", u"defgh", u"\nij"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clConsoleRows rows;
        clConsoleOffsets offsets(rows);
        rows.Configure(c.wrap, c.limit);
        offsets.Clear();
        for (const auto& append : c.appends) {
            offsets.Follow(rows.Add(append.data(), append.size()));
            ExpectFollows(rows, offsets);
        }
        rows.Clear();
        offsets.Clear();
        ExpectFollows(rows, offsets);
    }
}

}  // namespace
