// The console output under the operator's mouse, as a read-only edit
// selects: a word by a double click, a row by a third click, on and on while
// a drag is held past an edge; and the selection as the primary selection.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "app/controls/tests/console_edit_fixture.h"

namespace {

using namespace console_test;

constexpr int kPixels = 20;  // glyphs wide enough to hit the middle of one

// The middle of a character of a row in view.
QPoint MiddleOf(const ShownConsole& console, const QString& row, int unit, int line) {
    const QFontMetricsF metrics(console.edit->font());
    const qreal x = metrics.horizontalAdvance(row.left(unit)) + metrics.horizontalAdvance(row.mid(unit, 1)) / 2;
    return QPoint(static_cast<int>(x), line * console.Line() + console.Line() / 2);
}

// A double click as a person makes it: press, release, press again soon.
void DoubleClick(QWidget* view, const QPoint& at) {
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
}

TEST(ConsoleEditMouse, DoubleClickSelectsTheWordUnderThePointer) {
    const struct {
        const char* name;
        std::u16string row;
        int unit;  // the character clicked; -1: past the end of the row
        std::u16string word;
    } cases[] = {
        {"a word", u"alpha beta, gamma", 7, u"beta"},
        {"punctuation alone", u"alpha beta, gamma", 10, u","},
        {"a name with underscores", u">12 GAIN_G_ODD=123", 9, u"GAIN_G_ODD"},
        {"a surrogate pair whole", u"ab\U0002000Bcd", 2, u"\U0002000B"},
        {"past the end: the last word", u"alpha beta", -1, u"beta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(600, 200, kPixels);
        Add(*console.edit, u"above\n" + c.row + u"\nbelow");
        PressCtrl(*console.edit, Qt::Key_Home);
        const QPoint at = c.unit < 0 ? QPoint(console.View()->width() - 5, console.Line() + console.Line() / 2)
                                     : MiddleOf(console, Q(c.row), c.unit, 1);
        DoubleClick(console.View(), at);
        EXPECT_EQ(CopiedByCtrlC(*console.edit), Q(c.word));
    }
}

TEST(ConsoleEditMouse, DoubleClickAndDragExtendsByWords) {
    ShownConsole console(600, 200, kPixels);
    const QString row = QStringLiteral("alpha beta gamma delta");
    Add(*console.edit, row.toStdU16String());
    QWidget* view = console.View();
    const QPoint beta = MiddleOf(console, row, 7, 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, beta);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, beta);
    QTest::mouseMove(view, MiddleOf(console, row, 13, 0));  // into "gamma"
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, MiddleOf(console, row, 13, 0));
    EXPECT_EQ(CopiedByCtrlC(*console.edit), QStringLiteral("beta gamma"));
}

TEST(ConsoleEditMouse, TripleClickSelectsTheRow) {
    ShownConsole console(600, 200, kPixels);
    Add(*console.edit, u"first row\nsecond row, and more\nthird");
    const QPoint at = MiddleOf(console, QStringLiteral("second row, and more"), 3, 1);
    DoubleClick(console.View(), at);
    QTest::mouseClick(console.View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(CopiedByCtrlC(*console.edit), QStringLiteral("second row, and more"));
    // A click later on is a click again.
    QTest::mouseClick(console.View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(CopiedByCtrlC(*console.edit), QString());
}

TEST(ConsoleEditMouse, DragHeldPastAnEdgeScrollsAndExtends) {
    const struct {
        const char* name;
        bool down;
    } cases[] = {{"past the bottom", true}, {"past the top", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(400, 200);
        CConsoleEdit& edit = *console.edit;
        Add(edit, NumberedRows(300));
        QScrollBar* vertical = edit.verticalScrollBar();
        const int page = vertical->pageStep();
        vertical->setValue(c.down ? 0 : 200);
        QWidget* view = console.View();
        const int line = console.Line();
        // From the start of a row to the end of one, or back.
        const int start = 5;
        const int end = view->width() - 5;
        const QPoint press = c.down ? QPoint(start, line / 2) : QPoint(end, (page - 1) * line + line / 2);
        const QPoint outside = c.down ? QPoint(end, view->height() + line) : QPoint(start, -line);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseMove(view, outside);
        const int moved = vertical->value();
        QTest::qWait(400);
        const int held = vertical->value();
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, outside);
        if (c.down)
            EXPECT_GE(held, moved + 3);
        else
            EXPECT_LE(held, moved - 3);
        // The release ends it.
        QTest::qWait(200);
        EXPECT_EQ(vertical->value(), held);
        // From the row pressed to the row under the pointer, in view.
        const QStringList rows = CopiedByCtrlC(edit).split(QLatin1Char('\n'));
        ASSERT_GE(rows.size(), 2);
        const int first = RowNumber(rows.front());
        const int last = RowNumber(rows.back());
        if (c.down) {
            EXPECT_EQ(first, 0);
            EXPECT_GE(last, held);
            EXPECT_LT(last, held + page);
        } else {
            EXPECT_EQ(last, 200 + page - 1);
            EXPECT_GE(first, held);
            EXPECT_LT(first, held + page);
        }
    }
}

TEST(ConsoleEditMouse, SelectionBecomesThePrimarySelection) {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection()) GTEST_SKIP() << "the platform has no primary selection";
    ShownConsole console(600, 200, kPixels);
    CConsoleEdit& edit = *console.edit;
    Add(edit, u"alpha beta\ngamma");
    // By the mouse.
    DoubleClick(console.View(), MiddleOf(console, QStringLiteral("alpha beta"), 7, 0));
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("beta"));
    // By the keys.
    PressCtrl(edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("alpha beta\n"));
    PressCtrl(edit, Qt::Key_A);
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("alpha beta\ngamma"));
}

}  // namespace
