#include "app/console/console_edit.h"
#include "app/console/tests/console_edit_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

namespace {

using namespace console_test;
using Rows = std::vector<std::u16string>;

Rows RowsOf(const CConsoleEdit& edit) {
    const auto& lines = edit.Buffer().Lines();
    return Rows(lines.begin(), lines.end());
}

// Configured with the console's own wrap width and shown at the given size.
void ShowConfigured(CConsoleEdit& edit, int width, int height) {
    edit.Configure(78, 1000);
    edit.resize(width, height);
    edit.show();
}

TEST(ConsoleEdit, ShowsTheEnd) {
    CConsoleEdit edit;
    ShowConfigured(edit, 300, 120);
    std::u16string text;
    for (int i = 0; i < 200; ++i) text += u"line\n";
    Add(edit, text);
    EXPECT_GT(edit.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(edit.verticalScrollBar()->value(), edit.verticalScrollBar()->maximum());
}

TEST(ConsoleEdit, TheRangeAcrossIsTheWidestRowHeld) {
    // Three rows kept; a row of 70 columns is wider than the view.
    const std::u16string wide(70, u'w');
    const struct {
        const char* name;
        std::vector<std::u16string> appends;
        bool wideHeld;
    } cases[] = {
        {"the wide row went at the row limit", {wide + u"\nshort", u"\na\nb"}, false},
        {"the wide row, first held, stays while a later row grows", {u"x\n" + wide + u"\nshort\n", u"y"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShownConsole console(300, 200, 14, 3);
        CConsoleEdit& edit = *console.edit;
        for (const auto& append : c.appends) Add(edit, append);
        ASSERT_EQ(edit.Buffer().Lines().front() == wide, c.wideHeld);
        const QScrollBar* horizontal = edit.horizontalScrollBar();
        if (c.wideHeld)
            EXPECT_GT(horizontal->maximum(), 0);
        else
            EXPECT_EQ(horizontal->maximum(), 0);
    }
}

TEST(ConsoleEdit, ClearLeavesOneEmptyRow) {
    CConsoleEdit edit;
    edit.Configure(78, 1000);
    Add(edit, std::u16string(78, u'a') + u"b\nc");
    ASSERT_EQ(edit.Clear(), 0);
    EXPECT_EQ(RowsOf(edit), (Rows{u""}));
    EXPECT_EQ(edit.toPlainText(), QString());
    Add(edit, u"d");
    EXPECT_EQ(RowsOf(edit), (Rows{u"d"}));
    EXPECT_EQ(edit.Buffer().Column(), 1);
}

TEST(ConsoleEdit, DoesNothingUntilReady) {
    CConsoleEdit edit;
    const std::u16string text = u"abc";
    EXPECT_EQ(edit.AddText(text.data(), text.size()), 1);
    EXPECT_EQ(edit.Clear(), 1);
    EXPECT_EQ(edit.toPlainText(), QString());
}

TEST(ConsoleEdit, CtrlASelectsAllAndCtrlCCopies) {
    CConsoleEdit edit;
    edit.Configure(78, 1000);
    edit.show();
    Add(edit, u"first\nsecond");
    PressCtrl(edit, Qt::Key_A);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("first\nsecond"));
    // Other keys change nothing in a read-only edit.
    QTest::keyClick(&edit, Qt::Key_X);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("first\nsecond"));
}

// What the view shows and what Ctrl+C copies, stated unit by unit: the
// rows as they are held, one line per row; a unit that would break a line
// shows as U+FFFD and is copied as it is.
TEST(ConsoleEdit, ViewAndCopyHoldTheRowsExactly) {
    const struct {
        const char* name;
        std::u16string text, view, copy;
    } cases[] = {
        {"rows joined by line feeds", u"ab\ncd", u"ab\ncd", u"ab\ncd"},
        {"a byte-order mark at the start", u"\uFEFFab", u"\uFEFFab", u"\uFEFFab"},
        {"camera byte 0xA0", u"a\u00A0b", u"a\u00A0b", u"a\u00A0b"},
        {"a carriage return", u"a\rb", u"a\uFFFDb", u"a\rb"},
        {"a line separator", u"a\u2028b", u"a\uFFFDb", u"a\u2028b"},
        {"a paragraph separator", u"a\u2029b", u"a\uFFFDb", u"a\u2029b"},
        // A line feed ends the row, even after half a pair.
        {"a high surrogate before a line feed", u"a\xD840\nb\nc", u"a\xD840\nb\nc", u"a\xD840\nb\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CConsoleEdit edit;
        edit.Configure(78, 1000);
        edit.show();
        ASSERT_EQ(edit.AddText(c.text.data(), c.text.size()), 0);
        EXPECT_EQ(edit.toPlainText(), Q(c.view));
        PressCtrl(edit, Qt::Key_A);
        EXPECT_EQ(CopiedByCtrlC(edit), Q(c.copy));
    }
}

TEST(ConsoleEdit, MouseAndShiftArrowsSelectWholeCharacters) {
    CConsoleEdit edit;
    ShowConfigured(edit, 400, 200);
    Add(edit, u"ab\U0002000Bc\nef");
    const int line = edit.fontMetrics().lineSpacing();
    QWidget* view = edit.viewport();
    // A drag from the start of the first row past the end of the second.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(1, line / 2));
    QTest::mouseMove(view, QPoint(view->width() - 1, line + line / 2));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() - 1, line + line / 2));
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("ab\U0002000Bc\nef"));
    // A click past the end of the first row, then two characters back.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(view->width() - 1, line / 2));
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(edit), QStringLiteral("\U0002000Bc"));
    // Up and down keep the place across the row: two full-width characters
    // are four half-width ones.
    QWidget page;
    auto* wide = new CConsoleEdit(&page);
    wide->SetFixedFont();
    wide->Configure(78, 1000);
    wide->resize(400, 200);
    page.show();
    Add(*wide, u"\u3042\u3044x\nabcdefg");
    QTest::mouseClick(wide->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(wide->viewport()->width() - 1, 1));
    QTest::keyClick(wide, Qt::Key_Left);
    QTest::keyClick(wide, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(CopiedByCtrlC(*wide), QStringLiteral("x\nabcd"));
    // Nothing selected: the clipboard keeps what it held.
    QTest::keyClick(&edit, Qt::Key_Home);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    PressCtrl(edit, Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST(ConsoleEdit, ContextMenuSelectsAllAndCopies) {
    CConsoleEdit edit;
    ShowConfigured(edit, 300, 120);
    Add(edit, u"first\nsecond");
    // A right click, then the menu item of that text.
    const auto choose = [&](const QString& item) {
        bool enabled = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions()) {
                if (action->text() != item) continue;
                enabled = action->isEnabled();
                if (!enabled) break;
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            menu->close();
        });
        // The right click as the platform reports it for a menu.
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5), edit.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit.viewport(), &open);
        return enabled;
    };
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    EXPECT_FALSE(choose(QStringLiteral("&Copy")));  // nothing selected
    EXPECT_TRUE(choose(QStringLiteral("Select All")));
    EXPECT_TRUE(choose(QStringLiteral("&Copy")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("first\nsecond"));
}

TEST(ConsoleEdit, FixedFontOfTheParentsSizeKeepsHalfWidthColumns) {
    CConsoleEdit alone;
    const QFont before = alone.font();
    EXPECT_EQ(alone.SetFixedFont(), 1);
    EXPECT_EQ(alone.font(), before);

    const struct {
        const char* name;
        int pointSize, pixelSize;
        QFont::Weight weight;
    } cases[] = {
        {"the page's size", 0, 0, QFont::Normal},
        {"13 points", 13, 0, QFont::Normal},
        {"12 pixels", 0, 12, QFont::Normal},
        {"bold", 0, 0, QFont::Bold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        QFont pageFont = page.font();
        if (c.pointSize > 0) pageFont.setPointSize(c.pointSize);
        if (c.pixelSize > 0) pageFont.setPixelSize(c.pixelSize);
        pageFont.setWeight(c.weight);
        page.setFont(pageFont);
        auto* edit = new CConsoleEdit(&page);
        EXPECT_EQ(edit->SetFixedFont(), 0);
        const QFont font = edit->font();
        EXPECT_LE(std::abs(QFontInfo(font).pixelSize() - QFontInfo(pageFont).pixelSize()), 1);
        EXPECT_EQ(font.weight(), c.weight);
        // Every ASCII character one column, あ two, ｱ one: rows counted in
        // half-width columns line up.
        const QFontMetrics metrics(font);
        const int column = metrics.horizontalAdvance(QLatin1Char(' '));
        EXPECT_GT(column, 0);
        for (char ascii = '!'; ascii <= '~'; ++ascii)
            EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char(ascii)), column) << ascii;
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("\u3042")), 2 * column);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("\uFF71")), column);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("\u3042\uFF71ab")), 5 * column);
    }
}

TEST(ConsoleEdit, BackgroundColour) {
    CConsoleEdit edit;
    edit.resize(200, 100);
    edit.show();
    const auto inside = [&] {
        const QImage image = edit.viewport()->grab().toImage();
        return image.pixel(image.width() / 2, image.height() / 2) | 0xFF000000;
    };
    EXPECT_EQ(edit.BkColor, 0xFFFFFFu);
    EXPECT_TRUE(edit.SetBkColor(0x9696E6));
    EXPECT_EQ(edit.BkColor, 0x9696E6u);
    EXPECT_EQ(inside(), AsShown(QColor(0xE6, 0x96, 0x96)));  // red is the low byte
    edit.Configure(78, 10);  // the set-up makes it white
    EXPECT_EQ(inside(), AsShown(Qt::white));
}

}  // namespace
