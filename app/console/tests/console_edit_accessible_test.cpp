// The console output as a screen reader sees it: a read-only multi-line
// text of the rows joined by line feeds, its caret and selection, the text
// around an offset by each boundary, where each character shows, and word
// of every change.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/console/console_text_span.h"
#include "app/console/tests/console_edit_fixture.h"
#include "uikit/tests/unloaded_library_states.h"

namespace {

using namespace console_test;

// Null when the edit has no interface or the interface offers no text, so the tests assert on it
// before use. Qt keeps the interface in its own cache; it is not deleted here.
QAccessibleTextInterface* TextOf(CConsoleEdit& edit) {
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&edit);
    return object ? object->textInterface() : nullptr;
}

TEST(ConsoleEditAccessible, IsAReadOnlyMultiLineTextOfTheRows) {
    CConsoleEdit edit;
    edit.Configure(10, 4);
    edit.resize(300, 200);
    edit.show();
    // At ten columns this makes seven rows, of which the last four are held. "first kept" fills
    // its row, so the carriage return stands alone in the next one, the first row held.
    Add(edit, u"gone\nalso gone\nfirst kept\r\nwrapped at ten\n\U0002000B end");
    QAccessibleInterface* object = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->role(), QAccessible::EditableText);
    EXPECT_TRUE(object->state().readOnly);
    EXPECT_TRUE(object->state().multiLine);
    // The role is that of a text field, so it is the state that tells a reader that nothing can be
    // typed.
    EXPECT_FALSE(object->state().editable);
    QAccessibleTextInterface* text = object->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), edit.toPlainText().size());
    EXPECT_EQ(text->text(0, text->characterCount()), edit.toPlainText());
    // The carriage return shows as U+FFFD at offset 0 and the line feed after it takes 1, which
    // puts "wrapped" at 2 to 9.
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("\uFFFD\nwrapped at\n ten\n\U0002000B end"));
    EXPECT_EQ(text->text(2, 9), QStringLiteral("wrapped"));
}

// One answer to a boundary question, compared as a whole. No item is an empty text with -1 and -1,
// unlike an empty last line, which is an empty text at a real offset.
struct Around {
    QString text;
    int start, end;
    bool operator==(const Around&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Around& a) {
    return out << '"' << a.text.toStdString() << "\" " << a.start << ".." << a.end;
}

using Side = clConsoleTextSpan::Side;

// The interface has a method for each side, the span in the overload below takes the side as an
// argument. Both give the same kind of answer, so a test can compare them directly.
Around Ask(const QAccessibleTextInterface& text, Side side, int offset, QAccessible::TextBoundaryType type) {
    Around a;
    switch (side) {
        case Side::Before: a.text = text.textBeforeOffset(offset, type, &a.start, &a.end); break;
        case Side::At: a.text = text.textAtOffset(offset, type, &a.start, &a.end); break;
        case Side::After: a.text = text.textAfterOffset(offset, type, &a.start, &a.end); break;
    }
    return a;
}

Around Ask(const clConsoleTextSpan& span, Side side, int offset, QAccessible::TextBoundaryType type) {
    Around a;
    a.text = span.Around(side, offset, type, &a.start, &a.end);
    return a;
}

// A library that showed a console output can be unloaded: Qt asks no
// factory of it for the interfaces of controls made after.
TEST(ConsoleEditAccessible, ALibraryThatShowedOneCanBeUnloaded) {
    // Qt keeps a factory as a plain function pointer, so one left installed would be called in
    // code no longer loaded. The control made later must report editable, which a console output
    // does not, so the console's interface did not answer for it.
    const uikit::UnloadedLibraryStates states = uikit::StatesAcrossUnload(CONSOLE_EDIT_MODULE, "MakeConsoleEdit");
    ASSERT_EQ(states.error, "");
    EXPECT_TRUE(states.made.multiLine);
    EXPECT_TRUE(states.later.editable);
}

TEST(ConsoleEditAccessible, TextAroundAnOffsetByEachBoundary) {
    using T = QAccessible::TextBoundaryType;
    // Ends are exclusive: in the first text "beta" is 6 to 10, the space before it 5 to 6 and the
    // comma after it 10 to 11. At the end of a text only a line is found: -1 in "ab\ncd" gives
    // "cd" at 3 to 5, and a text ending in a line feed gives an empty line at its length.
    const struct {
        const char* name;
        std::u16string text;
        Side side;
        int offset;
        T type;
        Around expected;
    } cases[] = {
        {"the word at", u"alpha beta, gamma", Side::At, 7, QAccessible::WordBoundary, {"beta", 6, 10}},
        {"the run before it", u"alpha beta, gamma", Side::Before, 7, QAccessible::WordBoundary, {" ", 5, 6}},
        {"the punctuation after it", u"alpha beta, gamma", Side::After, 7, QAccessible::WordBoundary, {",", 10, 11}},
        {"a run of Japanese is one word", u"GAIN \u3042\u3044\u3046 OK", Side::At, 6, QAccessible::WordBoundary,
         {"\u3042\u3044\u3046", 5, 8}},
        {"Japanese by Qt's words, not by the edit's", u"露光時間を設定しました。ゲイン、オフセット", Side::At, 13,
         QAccessible::WordBoundary, {"ゲイン", 12, 15}},
        {"a run over empty rows", u"ab\n\n\n  cd", Side::At, 4, QAccessible::WordBoundary, {"\n\n\n  ", 2, 7}},
        {"the word after empty rows", u"ab\n\n\n  cd", Side::After, 1, QAccessible::WordBoundary, {"\n\n\n  ", 2, 7}},
        {"a pair is one character", u"a\U0002000Bb", Side::At, 1, QAccessible::CharBoundary, {"\U0002000B", 1, 3}},
        {"the character before a pair's end", u"a\U0002000Bb", Side::Before, 3, QAccessible::CharBoundary,
         {"\U0002000B", 1, 3}},
        {"no character at the end", u"ab", Side::At, 2, QAccessible::CharBoundary, {"", -1, -1}},
        {"a line with its line feed", u"ab\ncd\nef", Side::At, 4, QAccessible::LineBoundary, {"cd\n", 3, 6}},
        {"the line before", u"ab\ncd\nef", Side::Before, 4, QAccessible::LineBoundary, {"ab\n", 0, 3}},
        {"the line after", u"ab\ncd\nef", Side::After, 4, QAccessible::LineBoundary, {"ef", 6, 8}},
        {"the last line at the end", u"ab\ncd", Side::At, -1, QAccessible::LineBoundary, {"cd", 3, 5}},
        {"an empty last line", u"ab\n", Side::At, 3, QAccessible::LineBoundary, {"", 3, 3}},
        {"nothing after the last line", u"ab\ncd", Side::After, 4, QAccessible::LineBoundary, {"", -1, -1}},
        {"paragraphs are rows", u"ab\ncd", Side::At, 0, QAccessible::ParagraphBoundary, {"ab\n", 0, 3}},
        {"a sentence", u"One two. Three!\nFour", Side::At, 10, QAccessible::SentenceBoundary, {"Three!\n", 9, 16}},
        {"the whole text", u"ab\ncd", Side::At, 1, QAccessible::NoBoundary, {"ab\ncd", 0, 5}},
        {"nothing before an offset of 0", u"ab", Side::Before, 0, QAccessible::WordBoundary, {"", -1, -1}},
        {"no offset past the end", u"ab", Side::At, 3, QAccessible::WordBoundary, {"", -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CConsoleEdit edit;
        // Large enough that none of these texts wraps or loses a row, so the offsets in the table
        // are those of the text as written.
        edit.Configure(78, 100);
        Add(edit, c.text);
        QAccessibleTextInterface* text = TextOf(edit);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(Ask(*text, c.side, c.offset, c.type), c.expected);
    }
}

// The rows around an offset answer as the whole text does, wherever the
// answer starts and ends.
TEST(ConsoleEditAccessible, TextAroundAnOffsetIsAsInTheWholeText) {
    // These texts make answers cross rows: sentences over line feeds, a run over many empty rows,
    // words cut by a wrap, and a text whose first rows are gone.
    const struct {
        const char* name;
        int32_t wrap, rows;
        std::u16string text;
    } cases[] = {
        {"words and sentences", 20, 100, u"Alpha beta. Gamma delta!\nepsilon, zeta\n\nEta theta? iota"},
        {"many empty rows between", 20, 100, u"word\n\n\n\n\n\n\n\n\n\n...\n\n\n\n\n\n\n  last\n"},
        {"wrapped rows", 8, 100, u"one two three four five six seven eight nine"},
        {"surrogate pairs and wide characters", 10, 100, u"a\U0002000B\U0002000Bb \u3042\u3044 x\n\U0001F600!"},
        {"rows that went, a carriage return", 12, 3, u"dropped row\nand this\ncarriage\r\nreturn row end."},
        {"nothing", 10, 10, u""},
    };
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary,  QAccessible::ParagraphBoundary,
                                                   QAccessible::LineBoundary,      QAccessible::NoBoundary};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CConsoleEdit edit;
        edit.Configure(c.wrap, c.rows);
        Add(edit, c.text);
        QAccessibleTextInterface* text = TextOf(edit);
        ASSERT_NE(text, nullptr);
        // The reference, which sees all the text at once. It is taken after wraps and drops and
        // with the characters as shown, so an offset means the same place on both sides.
        const clConsoleTextSpan whole(edit.toPlainText());
        for (const Side side : {Side::Before, Side::At, Side::After}) {
            for (const auto type : types) {
                // Tries the edges too: -1 stands for the end, while -2 and the length plus one lie
                // outside the text.
                for (int offset = -2; offset <= whole.Length() + 1; ++offset) {
                    SCOPED_TRACE(testing::Message() << "side " << int(side) << " type " << type << " offset " << offset);
                    EXPECT_EQ(Ask(*text, side, offset, type), Ask(whole, side, offset, type));
                }
            }
        }
    }
}

TEST(ConsoleEditAccessible, CaretAndSelectionFollowTheKeysAndKeepPairsWhole) {
    ShownConsole console(400, 200);
    CConsoleEdit& edit = *console.edit;
    // The pair is at 2 to 4, c and d at 4 and 5, the line feed at 6, e at 7 and f at 8.
    Add(edit, u"ab\U0002000Bcd\nef");
    QAccessibleTextInterface* text = TextOf(edit);
    ASSERT_NE(text, nullptr);
    PressCtrl(edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Right);
    // The two presses take b and then the whole pair: the caret goes from 1 to 2 and on to 4,
    // never to 3, while the other end stays at 1.
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(text->cursorPosition(), 4);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    // Set from outside: never inside the pair at 2..4, and what it sets is
    // what Ctrl+C copies.
    text->setCursorPosition(3);
    EXPECT_EQ(text->cursorPosition(), 2);
    EXPECT_EQ(text->selectionCount(), 0);
    // 3 lies inside the pair and comes back to 2; 8 lies between e and f and stays.
    text->setSelection(0, 3, 8);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 8);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("\U0002000Bcd\ne"));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
}

TEST(ConsoleEditAccessible, CharacterPlacesAreWhereTheyShow) {
    ShownConsole console(300, 150);
    CConsoleEdit& edit = *console.edit;
    // More rows than the view can show, so the first ones are scrolled out. The text ends with a
    // two-column character and then a one-column one, whose widths are compared below.
    Add(edit, NumberedRows(50) + u" \u3042x");
    QAccessibleTextInterface* text = TextOf(edit);
    ASSERT_NE(text, nullptr);
    // Accessibility rectangles and points are in screen coordinates, so the view is mapped there
    // first.
    const QRect view(console.View()->mapToGlobal(QPoint(0, 0)), console.View()->size());
    const int length = text->characterCount();
    // The end is shown: each character of the last rows lies in the view and
    // is found again at its own middle.
    for (int offset = length - 30; offset < length; ++offset) {
        SCOPED_TRACE(offset);
        // Thirty units reach back over row ends, so a line feed too must have a cell that leads
        // back to its offset.
        const QRect cell = text->characterRect(offset);
        EXPECT_TRUE(view.contains(cell.center()));
        EXPECT_EQ(text->offsetAtPoint(cell.center()), offset);
    }
    // Wide characters are twice as wide.
    EXPECT_NEAR(text->characterRect(length - 2).width(), 2 * text->characterRect(length - 1).width(), 1);
    // Out of view: no offset; scrolled to, in view.
    EXPECT_EQ(text->offsetAtPoint(view.topLeft() - QPoint(5, 5)), -1);
    EXPECT_FALSE(view.contains(text->characterRect(0).center()));
    text->scrollToSubstring(0, 3);
    EXPECT_TRUE(view.contains(text->characterRect(0).center()));
}

TEST(ConsoleEditAccessible, APointFindsTheCharacterItLiesOnAlsoScrolledAcross) {
    ShownConsole console(200, 150);
    CConsoleEdit& edit = *console.edit;
    // The wide characters put the letters after them three columns further on than their offsets,
    // so a place worked out from units instead of columns would be wrong for those letters.
    const QString row = QStringLiteral("0123456789abcdefghij\u3042\u3044\u3046klmnopqrstuvwxyz");
    Add(edit, row.toStdU16String());
    QAccessibleTextInterface* text = TextOf(edit);
    ASSERT_NE(text, nullptr);
    for (const bool across : {false, true}) {
        SCOPED_TRACE(across ? "scrolled to the end of the row" : "at the start of the row");
        QTest::keyClick(&edit, across ? Qt::Key_End : Qt::Key_Home);
        // Without this, both passes could look at the same unscrolled view and the second would
        // prove nothing.
        ASSERT_EQ(edit.horizontalScrollBar()->value() > 0, across);
        const QRect view(console.View()->mapToGlobal(QPoint(0, 0)), console.View()->size());
        int seen = 0;
        for (int offset = 0; offset < row.size(); ++offset) {
            const QRect cell = text->characterRect(offset);
            // A cell cut by the edge may have its quarter points outside the view, where no offset
            // is found.
            if (!view.contains(cell)) continue;
            ++seen;
            SCOPED_TRACE(offset);
            EXPECT_EQ(cell.top(), view.top());
            // Its left and its right quarter both find it.
            EXPECT_EQ(text->offsetAtPoint(QPoint(cell.left() + cell.width() / 4, cell.center().y())), offset);
            EXPECT_EQ(text->offsetAtPoint(QPoint(cell.right() - cell.width() / 4, cell.center().y())), offset);
        }
        // Keeps the loop from passing by skipping the cells.
        EXPECT_GT(seen, 10);
        // The last character sits at the end of the painted ink.
        if (across) {
            const QRect last = text->characterRect(row.size() - 1);
            EXPECT_TRUE(view.contains(last));
            const QImage image = console.View()->grab().toImage();
            int ink = -1;
            // Goes through the pixel columns from the right and stops at the first with a dark
            // pixel, the right edge of the last glyph.
            for (int x = image.width() - 1; x >= 0 && ink < 0; --x)
                for (int y = 0; y < console.Line(); ++y)
                    if (qGray(image.pixel(x, y)) < 128) ink = x;
            // A glyph need not fill its cell, so its ink may end up to half a cell and a pixel
            // away from the cell's edge.
            EXPECT_NEAR(console.View()->mapToGlobal(QPoint(ink, 0)).x(), last.right(), last.width() / 2 + 1);
        }
    }
}

// The changes told, played on a copy of the text: it must end as the text.
// Qt hands updates on only while an accessibility bridge is active: on a
// desktop session with the accessibility bus.
class TextChanges {
public:
    // The handler is a plain function with no object to write to, so what it gathers is static:
    // use one object at a time. The lists are emptied before the handler goes in, so nothing of an
    // earlier case is left.
    TextChanges() {
        text.clear();
        cursor.clear();
        selections.clear();
        previous_ = QAccessible::installUpdateHandler(&TextChanges::Take);
    }
    // Puts the handler before back, so that updates after this object's life do not reach these
    // lists.
    ~TextChanges() { QAccessible::installUpdateHandler(previous_); }

    // Starts empty. A test that begins with text already in the edit must copy that text here
    // first, or the positions told will not fit.
    static inline QString text;
    static inline std::vector<int> cursor;
    static inline std::vector<std::pair<int, int>> selections;

private:
    // Plays the events in the order they come, since each position counts in the text as the
    // events before left it. Nothing is passed on to the handler that was there before.
    static void Take(QAccessibleEvent* event) {
        switch (event->type()) {
            case QAccessible::TextInserted: {
                const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
                text.insert(inserted->changePosition(), inserted->textInserted());
                break;
            }
            case QAccessible::TextRemoved: {
                // What went is told by its length.
                const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
                text.remove(removed->changePosition(), removed->textRemoved().size());
                break;
            }
            case QAccessible::TextCaretMoved:
                cursor.push_back(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
                break;
            case QAccessible::TextSelectionChanged: {
                const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
                selections.emplace_back(selection->selectionStart(), selection->selectionEnd());
                break;
            }
            default: break;
        }
    }
    QAccessible::UpdateHandler previous_;
};

// A macro because GTEST_SKIP returns from the function it stands in: in a helper function it would
// end the helper and the test would go on.
#define SKIP_WITHOUT_BRIDGE() \
    if (!QAccessible::isActive()) GTEST_SKIP() << "no accessibility bridge: run on a desktop session with the accessibility bus"

// Four rows of 6 columns make short appends wrap and drop rows. After "1\n2\n3\n" the append
// "4\n5" costs the first row, and the copy must read "2\n3\n4\n5". Line feeds made by a wrap must
// be told too: "abcdefgh" reads "abcdef\ngh".
TEST(ConsoleEditAccessible, TellsEveryChangeOfTheText) {
    SKIP_WITHOUT_BRIDGE();
    const struct {
        const char* name;
        std::vector<std::u16string> appends;
    } cases[] = {
        {"appends within the limit", {u"one", u" two\nthree", u"\n"}},
        {"appends that drop rows", {u"1\n2\n3\n", u"4\n5", u"6\n7\n8\n9"}},
        {"an append longer than the limit", {u"old\nrows", u"a\nb\nc\nd\ne\nf\ng"}},
        {"the last row dropped as it grew", {u"1\n2\n3\nab", u"c\nd\ne\nf"}},
        {"wraps that drop rows", {u"abcdefgh", u"ijklmnopqrstuvwxyz", u"\u3042\u3044\u3046\u3048\u304A"}},
        {"a carriage return shown", {u"a\r", u"\nb"}},
        {"a mark joining the last character", {u"\u304B", u"\u3099x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CConsoleEdit edit;
        edit.Configure(6, 4);
        // Made while the edit is still empty, so the empty copy matches it from the start.
        TextChanges changes;
        for (const auto& append : c.appends) {
            SCOPED_TRACE(Q(append).toStdString());
            Add(edit, append);
            // Compared after each append, as a later one that replaces the whole text could hide a
            // mistake.
            EXPECT_EQ(TextChanges::text, edit.toPlainText());
        }
        ASSERT_EQ(edit.Clear(), 0);
        EXPECT_EQ(TextChanges::text, QString());
        // Set up again while it holds text: all of it goes.
        Add(edit, u"abc\nde");
        edit.Configure(6, 4);
        EXPECT_EQ(TextChanges::text, QString());
    }
}

TEST(ConsoleEditAccessible, TellsWhereTheCaretGoes) {
    SKIP_WITHOUT_BRIDGE();
    ShownConsole console(300, 150);
    CConsoleEdit& edit = *console.edit;
    Add(edit, u"abc\ndef");
    {
        // Plain moves: the caret alone, as Qt's own edits tell it.
        TextChanges changes;
        QTest::keyClick(&edit, Qt::Key_End);
        PressCtrl(edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Down);
        QTest::keyClick(&edit, Qt::Key_End);
        // The first row spans 0 to 3 and the second 4 to 7, so End tells 3, Ctrl+Home 0, Down 4
        // and the second End 7.
        EXPECT_EQ(TextChanges::cursor, (std::vector<int>{3, 0, 4, 7}));
        EXPECT_TRUE(TextChanges::selections.empty());
        // A selection made and let go.
        QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(&edit, Qt::Key_Left);
        // Shift+Left moves the caret to 6 and selects 6 to 7. Plain Left then only lets the
        // selection go at its left edge: the caret is at 6 already, so no move is told, just the
        // empty selection 6 to 6.
        EXPECT_EQ(TextChanges::cursor, (std::vector<int>{3, 0, 4, 7, 6}));
        EXPECT_EQ(TextChanges::selections, (std::vector<std::pair<int, int>>{{6, 7}, {6, 6}}));
    }
}

TEST(ConsoleEditAccessible, TellsWhereRowsThatWentLeaveTheCaretAndTheSelection) {
    SKIP_WITHOUT_BRIDGE();
    // Rows of 9 units with their line feeds; 40 held.
    const struct {
        const char* name;
        int anchor, caret;
        // The events expected; an empty list means that nothing is told. The first row takes 9
        // units with it, so 9 and 36 become 0 and 27. An anchor at 5 was in that row and comes to
        // 0, and a selection of 1 to 5 ends as 0 to 0.
        std::vector<int> cursor;
        std::vector<std::pair<int, int>> selections;
    } cases[] = {
        {"a selection in rows kept moves up", 9, 36, {27}, {{0, 27}}},
        {"a selection cut by the rows that went", 5, 36, {27}, {{0, 27}}},
        {"a selection in rows that went goes", 1, 5, {0}, {{0, 0}}},
        {"the caret in a row kept moves up", 36, 36, {27}, {}},
        {"the caret at the start stays", 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CConsoleEdit edit;
        edit.Configure(78, 40);
        Add(edit, NumberedRows(40));
        // Selected before the events are gathered, so only what the append causes is recorded.
        edit.SelectOffsets(c.anchor, c.caret);
        TextChanges changes;
        // The edit already holds 40 rows, so the copy must start from them for the changes told to
        // fit.
        TextChanges::text = edit.toPlainText();
        Add(edit, u"\n");  // the first row goes
        EXPECT_EQ(TextChanges::text, edit.toPlainText());
        EXPECT_EQ(TextChanges::cursor, c.cursor);
        EXPECT_EQ(TextChanges::selections, c.selections);
    }
}

}  // namespace
