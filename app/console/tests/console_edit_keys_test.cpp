// The console output under the operator's keys, as a read-only edit moves
// its caret and its view: by pages, by rows at the same place across, and
// always far enough to show the caret.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/console/tests/console_edit_fixture.h"

namespace {

using namespace console_test;

// The row the caret is on, read as the operator would: the text from the
// start of its row to the caret selected and copied. The caret stays at the
// end of its row before and after.
int CaretRow(CConsoleEdit& edit) {
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
    const QString row = CopiedByCtrlC(edit);
    QTest::keyClick(&edit, Qt::Key_End);
    return RowNumber(row);
}

TEST(ConsoleEditKeys, PageKeysMoveTheViewAndTheCaretByAPage) {
    const struct {
        const char* name;
        Qt::Key key;
        int top;        // first row in view before
        int screenRow;  // the caret's row on screen
        int pages;      // the view moves by this many pages
    } cases[] = {
        {"down from the top row", Qt::Key_PageDown, 0, 0, 1},
        {"down from a middle row", Qt::Key_PageDown, 30, 4, 1},
        {"up from the top row", Qt::Key_PageUp, 60, 0, -1},
        {"up from a middle row", Qt::Key_PageUp, 60, 4, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(400, 300);
        Add(*console.edit, NumberedRows(200));
        QScrollBar* vertical = console.edit->verticalScrollBar();
        const int page = vertical->pageStep();
        ASSERT_GE(page, 6);
        // The view where the operator dragged it, a click on a row's end.
        vertical->setValue(c.top);
        QTest::mouseClick(console.View(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(console.View()->width() - 2, c.screenRow * console.Line() + console.Line() / 2));
        ASSERT_EQ(CaretRow(*console.edit), c.top + c.screenRow);

        QTest::keyClick(console.edit, c.key);
        EXPECT_EQ(vertical->value(), c.top + c.pages * page);
        EXPECT_EQ(CaretRow(*console.edit), c.top + c.pages * page + c.screenRow);
    }
}

TEST(ConsoleEditKeys, UpAndDownKeepTheColumnOverShortRows) {
    ShownConsole console(700, 300);
    CConsoleEdit& edit = *console.edit;
    const std::u16string a60(60, u'a');
    const std::u16string c60(60, u'c');
    Add(edit, a60 + u"\nbb\n" + c60 + u"\n\n" + a60);
    PressCtrl(edit, Qt::Key_Home);
    for (int i = 0; i < 50; ++i) QTest::keyClick(&edit, Qt::Key_Right);
    // Over a short row and an empty one and back: column 50 again.
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QString(50, QLatin1Char('c')));
    QTest::keyClick(&edit, Qt::Key_End);  // the row's end is now the place kept
    for (int i = 0; i < 10; ++i) QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QString(50, QLatin1Char('a')));
    // A move across the row forgets the place: from column 2 of "bb".
    QTest::keyClick(&edit, Qt::Key_End);
    for (int i = 0; i < 3; ++i) QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("aa"));
}

// What lies between the start of the caret's row and the caret, as a screen
// reader reads it: nothing moves, nothing is forgotten.
QString BeforeCaret(CConsoleEdit& edit) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    const int caret = text->cursorPosition();
    int start = 0;
    int end = 0;
    text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end);
    return text->text(start, caret);
}

TEST(ConsoleEditKeys, KeptColumnIsForgottenByEveryOtherMove) {
    // From column 50 of a long row down over a short one: 50 is kept. Then
    // another move, and Up again: the column of that move, not 50.
    const struct {
        const char* name;
        std::function<void(ShownConsole&)> move;
        int column;  // of the row above, after Up
    } cases[] = {
        {"a click at column 5", [](ShownConsole& c) {
             const qreal x = 3 + 5.5 * QFontMetricsF(c.edit->font()).horizontalAdvance(QLatin1Char('c'));
             QTest::mouseClick(c.View(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(static_cast<int>(x) - c.edit->horizontalScrollBar()->value(), 2 * c.Line() + c.Line() / 2));
         }, 5},
        {"Home", [](ShownConsole& c) { QTest::keyClick(c.edit, Qt::Key_Home); }, 0},
        {"End", [](ShownConsole& c) { QTest::keyClick(c.edit, Qt::Key_End); }, 10},
        {"Ctrl+A", [](ShownConsole& c) { PressCtrl(*c.edit, Qt::Key_A); }, 10},
        {"a screen reader's caret", [](ShownConsole& c) {
             QAccessible::queryAccessibleInterface(c.edit)->textInterface()->setCursorPosition(61 + 61 + 7);
         }, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(700, 300);
        CConsoleEdit& edit = *console.edit;
        Add(edit, std::u16string(60, u'a') + u"\n" + std::u16string(60, u'b') + u"\n" + std::u16string(10, u'c'));
        PressCtrl(edit, Qt::Key_Home);
        for (int i = 0; i < 50; ++i) QTest::keyClick(&edit, Qt::Key_Right);
        QTest::keyClick(&edit, Qt::Key_Down);
        QTest::keyClick(&edit, Qt::Key_Down);
        ASSERT_EQ(BeforeCaret(edit).size(), 10);
        c.move(console);
        QTest::keyClick(&edit, Qt::Key_Up);
        EXPECT_EQ(BeforeCaret(edit), QString(c.column, QLatin1Char('b')));
    }
}

TEST(ConsoleEditKeys, LeftAndRightStepOverWholeCharacters) {
    const struct {
        const char* name;
        std::u16string character;
    } cases[] = {
        {"a kana with a voiced mark", u"\u304B\u3099"},
        {"a flag", u"\U0001F1EF\U0001F1F5"},
        {"a family of joined emoji", u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
        {"a letter with an accent", u"e\u0301"},
        {"a letter with the first joining mark", u"e\u0300"},
        {"a surrogate pair", u"\U0002000B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(600, 200);
        CConsoleEdit& edit = *console.edit;
        Add(edit, u"a" + c.character + u"b");
        PressCtrl(edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Right);
        QTest::keyClick(&edit, Qt::Key_Right);
        EXPECT_EQ(BeforeCaret(edit), Q(u"a" + c.character));
        QTest::keyClick(&edit, Qt::Key_Left);
        EXPECT_EQ(BeforeCaret(edit), QStringLiteral("a"));
        // Shift+Right once takes the whole character.
        QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
        EXPECT_EQ(CopiedByCtrlC(edit), Q(c.character));
    }
}

TEST(ConsoleEditKeys, ArrowsCollapseASelectionAndControlMovesByWords) {
    ShownConsole console(600, 200);
    CConsoleEdit& edit = *console.edit;
    Add(edit, u"above\nalpha beta, gamma\nbelow");
    // A selection made backwards and forwards: Left goes to its start,
    // Right to its end, whichever end the caret was at.
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "selected backwards" : "selected forwards");
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
            edit.SelectOffsets(backwards ? 6 + 10 : 6 + 6, backwards ? 6 + 6 : 6 + 10);  // "beta"
            QTest::keyClick(&edit, key);
            EXPECT_EQ(BeforeCaret(edit), key == Qt::Key_Left ? QStringLiteral("alpha ") : QStringLiteral("alpha beta"));
            EXPECT_EQ(edit.SelectedText(), QString());
        }
    }
    // Ctrl+Right: the start of each word, the row's end, the next row.
    edit.SelectOffsets(6, 6);
    const QString row = QStringLiteral("alpha beta, gamma");
    for (const int unit : {6, 10, 12, 17}) {
        PressCtrl(edit, Qt::Key_Right);
        EXPECT_EQ(BeforeCaret(edit), row.left(unit));
    }
    PressCtrl(edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("below"));
    // Ctrl+Left back, with Shift the words go into the selection.
    edit.SelectOffsets(6 + 17, 6 + 17);
    for (const int unit : {12, 10, 6, 0}) {
        PressCtrl(edit, Qt::Key_Left);
        EXPECT_EQ(BeforeCaret(edit), row.left(unit));
    }
    edit.SelectOffsets(6 + 17, 6 + 17);
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral(", gamma"));
    // From the start of a row: the end of the row above, then its last word.
    edit.SelectOffsets(6 + 18, 6 + 18);
    PressCtrl(edit, Qt::Key_Left);
    EXPECT_EQ(BeforeCaret(edit), row);
    PressCtrl(edit, Qt::Key_Left);
    EXPECT_EQ(BeforeCaret(edit), row.left(12));
}

TEST(ConsoleEditKeys, ControlArrowsWithASelectionMoveAWordOnFromTheCaret) {
    // "beta," selected, forwards (the caret after the comma) or backwards.
    const QString row = QStringLiteral("alpha beta, gamma");
    const struct {
        const char* name;
        bool backwards;
        Qt::Key key;
        bool shift;
        int anchor, caret;
    } cases[] = {
        {"Right from a forward selection", false, Qt::Key_Right, false, 12, 12},
        {"Left from a forward selection", false, Qt::Key_Left, false, 10, 10},
        {"Right from a backward selection", true, Qt::Key_Right, false, 10, 10},
        {"Left from a backward selection", true, Qt::Key_Left, false, 0, 0},
        {"Shift+Right from a forward selection", false, Qt::Key_Right, true, 6, 12},
        {"Shift+Left from a forward selection", false, Qt::Key_Left, true, 6, 10},
        {"Shift+Right from a backward selection", true, Qt::Key_Right, true, 11, 10},
        {"Shift+Left from a backward selection", true, Qt::Key_Left, true, 11, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(600, 200);
        CConsoleEdit& edit = *console.edit;
        Add(edit, row.toStdU16String());
        edit.SelectOffsets(c.backwards ? 11 : 6, c.backwards ? 6 : 11);
        QTest::keyClick(&edit, c.key, c.shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        EXPECT_EQ(edit.SelectionOffsets(), (clConsoleSelection{c.anchor, c.caret}));
        EXPECT_EQ(CopiedByCtrlC(edit), row.mid(std::min(c.anchor, c.caret), std::abs(c.caret - c.anchor)));
    }
}

TEST(ConsoleEditKeys, ControlArrowsStopWhereTheEditControlDoes) {
    // Words are the runs between blanks and ASCII separators, each
    // separator a word of its own; Japanese text is one run.
    const struct {
        const char* name;
        std::u16string row;
        std::vector<int> right;  // where Ctrl+Right stops from the start
        std::vector<int> left;   // and Ctrl+Left from the end
    } cases[] = {
        {"a Japanese row in one stop",
         u"日本語の長い行：カメラの設定を送信します。露光時間、ゲイン、オフセットを", {36}, {0}},
        {"a kana before a comma", u"が,", {1, 2}, {1, 0}},
        {"beside each bar, over characters of several units",
         u"が|\U0001F1EF\U0001F1F5|\U0001F468\u200D\U0001F469\u200D\U0001F467|e\u0301|",
         {1, 2, 6, 7, 15, 16, 18, 19}, {18, 16, 15, 7, 6, 2, 1, 0}},
        {"a camera reply", u">12 GAIN_G_ODD=123", {1, 4, 14, 15, 18}, {15, 14, 4, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(900, 200);
        CConsoleEdit& edit = *console.edit;
        Add(edit, c.row);
        const auto stops = [&](Qt::Key key) {
            std::vector<int> at;
            for (int64_t before = -1; edit.SelectionOffsets().Caret != before;) {
                before = edit.SelectionOffsets().Caret;
                PressCtrl(edit, key);
                if (edit.SelectionOffsets().Caret != before) at.push_back(static_cast<int>(edit.SelectionOffsets().Caret));
            }
            return at;
        };
        PressCtrl(edit, Qt::Key_Home);
        EXPECT_EQ(stops(Qt::Key_Right), c.right);
        EXPECT_EQ(stops(Qt::Key_Left), c.left);
    }
}

TEST(ConsoleEditKeys, LeftAndRightCrossRowEndsAndStopAtTheEnds) {
    ShownConsole console(600, 200);
    CConsoleEdit& edit = *console.edit;
    Add(edit, u"abcdef\ncd");
    // From the start of a short row: the end of the longer row above.
    edit.SelectOffsets(7, 7);
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(BeforeCaret(edit), QStringLiteral("abcdef"));
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("cd"));
    // Nothing before the start, nothing past the end.
    PressCtrl(edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("a"));
    PressCtrl(edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("d"));
}

TEST(ConsoleEditKeys, DownFromTheLastRowInViewScrollsItIn) {
    // 13 rows and part of a fourteenth in view.
    ShownConsole console(400, 100);
    CConsoleEdit& edit = *console.edit;
    const int line = console.Line();
    console.page.resize(400, 0);
    edit.resize(400, 13 * line + line / 2 + (edit.height() - console.View()->height()));
    ASSERT_EQ(console.View()->height() / line, 13);
    Add(edit, NumberedRows(100));
    QScrollBar* vertical = edit.verticalScrollBar();
    vertical->setValue(20);
    edit.SelectOffsets(9 * 32, 9 * 32);  // the last row fully shown
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(vertical->value(), 21);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(vertical->value(), 21);
}

// A fixed-pitch face whose characters advance by whole pixels at some pixel
// size, or by a fraction of a pixel more than the whole pixels they round
// to (a row measured in whole pixels falls short of the row painted). None
// where no listed face has such a size; the last comes with the Japanese
// faces the program needs, and advances by whole pixels at even sizes.
std::optional<QFont> FixedFontAdvancing(bool byWholePixels) {
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Noto Sans Mono CJK JP"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) continue;
        for (int pixels = 11; pixels <= 17; ++pixels) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(pixels);
            const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
            const qreal over = advance - std::round(advance);
            if (byWholePixels ? over == 0 : over > 0.1) return font;
        }
    }
    return std::nullopt;
}

TEST(ConsoleEditKeys, EndShowsTheLastCharacterOfTheWidestRowWithItsMargin) {
    const struct {
        const char* name;
        std::u16string row;
    } cases[] = {
        {"78 half-width columns", std::u16string(78, u'a')},
        {"three-em dashes, wider than two columns each", std::u16string(37, u'\u2E3B')},
        {"per ten thousand signs", std::u16string(39, u'\u2031')},
        {"full-width and half-width", u"\u3042\uFF71" + std::u16string(50, u'x')},
    };
    // In the console's face, and in one of whole-pixel advances, where no
    // rounding hides a pixel short.
    const std::optional<QFont> whole = FixedFontAdvancing(true);
    ASSERT_TRUE(whole) << "no fixed-pitch face with whole-pixel advances";
    for (const std::optional<QFont>& face : {std::optional<QFont>(), whole}) {
        SCOPED_TRACE(face ? face->family().toStdString() + " " + std::to_string(face->pixelSize()) + " px"
                          : std::string("the console's face"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ShownConsole console(300, 200);
            CConsoleEdit& edit = *console.edit;
            if (face) edit.setFont(*face);
            Add(edit, c.row + u"\nshort");
            PressCtrl(edit, Qt::Key_Home);
            QTest::keyClick(&edit, Qt::Key_End);
            // The caret and 3 pixels right of it are in view.
            const QRectF caret = edit.CharacterRect(static_cast<int64_t>(c.row.size()));
            EXPECT_GE(caret.left(), 0);
            EXPECT_LE(std::floor(caret.left()) + 1 + 3, console.View()->width());
            // The range is the rows held: with the wide row gone, it shrinks.
            edit.Clear();
            Add(edit, u"short");
            EXPECT_EQ(edit.horizontalScrollBar()->maximum(), 0);
        }
    }
}

TEST(ConsoleEditKeys, RightScrollsTheLeastThatKeepsTheMarginPastTheCaret) {
    // The caret's pixel column comes to lie some pixels before the right
    // edge: the view scrolls only as far as shows 3 pixels past it.
    for (const int before : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(std::to_string(before) + " px before the edge");
        ShownConsole console(300, 200);
        CConsoleEdit& edit = *console.edit;
        Add(edit, std::u16string(78, u'a'));
        PressCtrl(edit, Qt::Key_Home);
        constexpr int kColumn = 20;
        const int caret = static_cast<int>(std::floor(edit.CharacterRect(kColumn).left()));
        edit.resize(caret + before + edit.width() - console.View()->width(), edit.height());
        ASSERT_EQ(console.View()->width(), caret + before);
        for (int i = 0; i < kColumn; ++i) QTest::keyClick(&edit, Qt::Key_Right);
        // The pixels right of the caret's: 3, or as many as there were.
        const int shown = static_cast<int>(std::floor(edit.CharacterRect(kColumn).left()));
        EXPECT_EQ(console.View()->width() - 1 - shown, std::max(3, before - 1));
    }
}

// The viewport as painted, with or without the caret.
QImage Painted(CConsoleEdit& edit, bool focused) {
    if (focused)
        edit.setFocus();
    else
        edit.clearFocus();
    return edit.viewport()->grab().toImage();
}

TEST(ConsoleEditKeys, EndAndHomeBringTheCaretIntoViewAcross) {
    ShownConsole console(250, 200);
    CConsoleEdit& edit = *console.edit;
    Add(edit, std::u16string(78, u'a') + u"\nshort");
    PressCtrl(edit, Qt::Key_Home);
    QScrollBar* horizontal = edit.horizontalScrollBar();
    ASSERT_GT(horizontal->maximum(), 0);
    ASSERT_EQ(horizontal->value(), 0);

    QTest::keyClick(&edit, Qt::Key_End);
    EXPECT_GT(horizontal->value(), 0);
    // The caret is painted in the viewport: with the focus it shows.
    EXPECT_NE(Painted(edit, true), Painted(edit, false));

    QTest::keyClick(&edit, Qt::Key_Home);
    EXPECT_EQ(horizontal->value(), 0);
    QTest::keyClick(&edit, Qt::Key_End);
    const int atEnd = horizontal->value();
    QTest::keyClick(&edit, Qt::Key_Down);  // to the end of "short"
    EXPECT_LT(horizontal->value(), atEnd);
    EXPECT_NE(Painted(edit, true), Painted(edit, false));
}

// Columns of the viewport with ink, from the right.
int RightmostInk(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    return -1;
}

TEST(ConsoleEditKeys, TheLastColumnScrollsFullyIntoViewWithFractionalAdvances) {
    const std::optional<QFont> found = FixedFontAdvancing(false);
    if (!found) GTEST_SKIP() << "no fixed-pitch face with fractional advances";
    const QFont& font = *found;
    const struct {
        const char* name;
        std::u16string row;
    } cases[] = {
        {"78 half-width columns", std::u16string(77, u' ') + u"|"},
        {"a full-width character last", std::u16string(76, u' ') + u"\u3042"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(font.family().toStdString() + " " + std::to_string(font.pixelSize()) + " px");
        CConsoleEdit edit;
        edit.setFont(font);
        edit.Configure(78, 10);
        edit.resize(300, 100);
        edit.show();
        Add(edit, c.row);
        QScrollBar* horizontal = edit.horizontalScrollBar();
        horizontal->setValue(horizontal->maximum());
        // The last glyph is painted whole: its ink ends before the edge.
        const QImage image = edit.viewport()->grab().toImage();
        const int ink = RightmostInk(image);
        EXPECT_GT(ink, image.width() - 30);
        EXPECT_LT(ink, image.width() - 1);
    }
}

}  // namespace
