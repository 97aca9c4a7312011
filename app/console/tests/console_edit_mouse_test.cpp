// The console output under the operator's mouse, as a read-only edit
// selects: a word by a double click, a row by a third click, on and on while
// a drag is held past an edge; and the selection as the primary selection.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/console/tests/console_edit_fixture.h"

namespace {

using namespace console_test;

constexpr int kPixels = 20;  // glyphs wide enough to hit the middle of one

// A Japanese row as a camera's help text gives it: no blank, no ASCII
// separator.
const std::u16string kJapanese = u"日本語の長い行：カメラの設定を送信します。露光時間、ゲイン、オフセットを";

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
        {"a surrogate pair whole, in its word", u"ab \U0002000Bcd", 3, u"\U0002000Bcd"},
        {"past the end: the last word", u"alpha beta", -1, u"beta"},
        {"a run of Japanese between blanks", u"GAIN \u3042\u3044\u3046 OK", 6, u"\u3042\u3044\u3046"},
        {"a Japanese row whole, from its first kanji", kJapanese, 0, kJapanese},
        {"a Japanese row whole, from its katakana", kJapanese, 8, kJapanese},
        {"a Japanese row whole, from a kanji after kana", kJapanese, 12, kJapanese},
        {"a kana without the comma after it", u"\u304C,", 0, u"\u304C"},
        {"a separator between words", u"GAIN=12", 4, u"="},
        {"a number between separators", u"Ver.=1.00", 5, u"1"},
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
    const QString row = QStringLiteral("alpha beta gamma delta");
    const QString japanese = QStringLiteral("ab ") + Q(kJapanese);
    const struct {
        const char* name;
        QString row;
        int from, to;  // units double-clicked and dragged to
        QString selected;
    } cases[] = {
        {"to the right", row, 7, 13, QStringLiteral("beta gamma")},
        {"to the left: the word first taken stays in", row, 13, 2, QStringLiteral("alpha beta gamma")},
        {"into a run of Japanese: all of it", japanese, 0, 3 + 8, japanese},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(600, 200, kPixels);
        Add(*console.edit, c.row.toStdU16String());
        QWidget* view = console.View();
        const QPoint from = MiddleOf(console, c.row, c.from, 0);
        const QPoint to = MiddleOf(console, c.row, c.to, 0);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_EQ(CopiedByCtrlC(*console.edit), c.selected);
    }
}

TEST(ConsoleEditMouse, APointInACharacterTakesItWhateverGlyphsDrawIt) {
    // Without an emoji face a family of joined emoji draws as three boxes,
    // a flag as two; a voiced mark and an accent may draw apart too.
    const std::u16string row =
        u"\u304C|\U0001F1EF\U0001F1F5|\U0001F468\u200D\U0001F469\u200D\U0001F467|\u304B\u3099|e\u0301|x";
    ShownConsole console(700, 200, kPixels);
    CConsoleEdit& edit = *console.edit;
    Add(edit, u"above\n" + row);
    const int64_t rowStart = 6;
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(&edit)->textInterface();
    const std::vector<int> stops = ConsoleCharacterStops(Q(row));
    // Every pixel of each character's cell, in order along the row: the
    // character for a screen reader; for a click, the caret before it on
    // its left half and after it on its right half.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const int64_t from = rowStart + stops[i];
        const int64_t to = rowStart + stops[i + 1];
        const QRectF cell = edit.CharacterRect(from);
        ASSERT_TRUE(console.View()->rect().contains(cell.toAlignedRect())) << from;
        for (int x = static_cast<int>(std::ceil(cell.left())); x < cell.right(); ++x) {
            SCOPED_TRACE(testing::Message() << "character at " << from << ", " << x - cell.left() << " px in");
            const QPoint point(x, static_cast<int>(cell.center().y()));
            EXPECT_EQ(text->offsetAtPoint(console.View()->mapToGlobal(point)), from);
            const qreal half = x - cell.left() - cell.width() / 2;
            if (std::abs(half) < 0.01) continue;
            QTest::mouseClick(console.View(), Qt::LeftButton, Qt::NoModifier, point);
            EXPECT_EQ(edit.SelectionOffsets().Caret, half < 0 ? from : to);
        }
    }
}

TEST(ConsoleEditMouse, TripleClickSelectsTheRow) {
    ShownConsole console(600, 200, kPixels);
    Add(*console.edit, u"first row\nsecond row, and more\nthird");
    const QPoint at = MiddleOf(console, QStringLiteral("second row, and more"), 3, 1);
    DoubleClick(console.View(), at);
    QTest::mouseClick(console.View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(CopiedByCtrlC(*console.edit), QStringLiteral("second row, and more"));
    // A click later on is a click again, also the first after a double
    // click once the double-click time has passed.
    QTest::mouseClick(console.View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(CopiedByCtrlC(*console.edit), QString());
    DoubleClick(console.View(), at);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(console.View(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(CopiedByCtrlC(*console.edit), QString());
}

// A console whose view shows 13 rows and half of a fourteenth, read back
// from row 20: the view is not at the end.
struct ReadBack : ShownConsole {
    ReadBack() : ShownConsole(400, 100, kPixels) {
        const int line = Line();
        edit->resize(400, 13 * line + line / 2 + (edit->height() - View()->height()));
        Add(*edit, NumberedRows(100));
        edit->verticalScrollBar()->setValue(20);
    }
    // A point of a character of the partly shown row (row 33); the top row
    // is row 20.
    QPoint OnPartRow(int unit) const { return MiddleOf(*this, QStringLiteral("r033----"), unit, 13); }
    QPoint At(const QPoint& point) const { return QPoint(point.x(), 13 * Line() + 2); }
};

TEST(ConsoleEditMouse, RowsAtTheEdgesOfTheViewAreTakenWhereTheyAre) {
    const struct {
        const char* name;
        std::function<void(ReadBack&)> act;
        QString selected;
    } cases[] = {
        {"a click puts the caret there",
         [](ReadBack& c) {
             QTest::mouseClick(c.View(), Qt::LeftButton, Qt::NoModifier, c.At(c.OnPartRow(4)));
             ASSERT_EQ(c.edit->SelectionOffsets().Caret, 33 * 9 + 4);
         },
         QString()},
        {"a click on the top pixel row puts the caret in the top row",
         [](ReadBack& c) {
             QTest::mouseClick(c.View(), Qt::LeftButton, Qt::NoModifier, QPoint(c.OnPartRow(4).x(), 0));
             ASSERT_EQ(c.edit->SelectionOffsets().Caret, 20 * 9 + 4);
         },
         QString()},
        {"a double click takes its word", [](ReadBack& c) { DoubleClick(c.View(), c.At(c.OnPartRow(1))); },
         QStringLiteral("r033")},
        {"a triple click takes the row",
         [](ReadBack& c) {
             DoubleClick(c.View(), c.At(c.OnPartRow(1)));
             QTest::mouseClick(c.View(), Qt::LeftButton, Qt::NoModifier, c.At(c.OnPartRow(1)));
         },
         QStringLiteral("r033----")},
        {"a drag within it stays in it",
         [](ReadBack& c) {
             QTest::mousePress(c.View(), Qt::LeftButton, Qt::NoModifier, c.At(c.OnPartRow(1)));
             for (int unit = 2; unit <= 6; ++unit) {
                 QTest::mouseMove(c.View(), c.At(c.OnPartRow(unit)));
                 QTest::mouseMove(c.View(), c.At(c.OnPartRow(unit)) + QPoint(0, 1));
             }
             QTest::mouseRelease(c.View(), Qt::LeftButton, Qt::NoModifier, c.At(c.OnPartRow(6)));
         },
         QStringLiteral("033--")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReadBack console;
        ASSERT_EQ(console.View()->height() / console.Line(), 13);
        c.act(console);
        EXPECT_EQ(console.edit->verticalScrollBar()->value(), 20) << "the view stays";
        EXPECT_EQ(CopiedByCtrlC(*console.edit), c.selected);
    }
    // Its upper half is painted: ink in the lines of the row.
    ReadBack console;
    const QImage image = console.View()->grab().toImage();
    bool ink = false;
    for (int y = 13 * console.Line(); y < image.height() && !ink; ++y)
        for (int x = 0; x < image.width() / 2 && !ink; ++x) ink = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(ink);
}

TEST(ConsoleEditMouse, ADragEndsWhenTheButtonIsNoLongerHeld) {
    // The release goes elsewhere: to a menu or a message box that opened.
    const struct {
        const char* name;
        std::function<void(ShownConsole&, const QPoint&)> lose;
    } cases[] = {
        {"the release went to another widget",
         [](ShownConsole& c, const QPoint&) {
             auto* other = new QWidget(&c.page);
             other->setFocusPolicy(Qt::NoFocus);
             other->show();
             QTest::mouseRelease(other, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
         }},
        {"the focus went elsewhere",
         [](ShownConsole& c, const QPoint&) {
             auto* other = new QLineEdit(&c.page);
             other->show();
             other->setFocus();
         }},
        {"the console was hidden", [](ShownConsole& c, const QPoint&) { c.edit->hide(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(400, 200);
        Add(*console.edit, NumberedRows(300));
        QScrollBar* vertical = console.edit->verticalScrollBar();
        vertical->setValue(0);
        const QPoint outside(50, console.View()->height() + console.Line());
        QTest::mousePress(console.View(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(console.View(), outside);
        QTest::qWait(120);
        ASSERT_GT(vertical->value(), 0) << "the drag runs";
        c.lose(console, outside);
        QTest::qWait(60);
        const int stopped = vertical->value();
        const QString selected = console.edit->SelectedText();
        QTest::qWait(300);
        EXPECT_EQ(vertical->value(), stopped);
        EXPECT_EQ(console.edit->SelectedText(), selected);
    }
}

TEST(ConsoleEditMouse, ADragPastTheRightEdgeReachesTheEndOfAWideRow) {
    // Three-em dashes are wider than two half-width columns each.
    ShownConsole console(300, 200);
    const std::u16string dashes(37, u'\u2E3B');
    Add(*console.edit, dashes + u"\nnext");
    QWidget* view = console.View();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(1, console.Line() / 2));
    QTest::mouseMove(view, QPoint(view->width() + 20, console.Line() / 2));
    // Held there, the selection grows to the row's end (or stops short).
    for (int tick = 0; tick < 200 && console.edit->SelectedText() != Q(dashes); ++tick) QTest::qWait(50);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() + 20, console.Line() / 2));
    EXPECT_EQ(CopiedByCtrlC(*console.edit), Q(dashes));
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
