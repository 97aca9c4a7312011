// The console output under the operator's keys, as a read-only edit moves
// its caret and its view: by pages, by rows at the same place across, and
// always far enough to show the caret.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <optional>
#include <string>

#include "app/controls/tests/console_edit_fixture.h"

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

// A fixed-pitch face whose characters advance by a fraction of a pixel more
// than the whole pixels they round to, at some pixel size: a row measured in
// whole pixels falls short of the row painted. None where no listed face
// has such a size.
std::optional<QFont> FractionalFixedFont() {
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono"}) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) continue;
        for (int pixels = 11; pixels <= 17; ++pixels) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(pixels);
            const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
            if (advance - std::round(advance) > 0.1) return font;
        }
    }
    return std::nullopt;
}

// Columns of the viewport with ink, from the right.
int RightmostInk(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    return -1;
}

TEST(ConsoleEditKeys, TheLastColumnScrollsFullyIntoViewWithFractionalAdvances) {
    const std::optional<QFont> found = FractionalFixedFont();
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
