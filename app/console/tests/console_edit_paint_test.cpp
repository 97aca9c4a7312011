// The console output as the operator sees it. The view paints only what
// changed or came into view and moves what is drawn when it scrolls, so
// after every append, scroll, click and drag what the window shows must be
// what a full repaint of the same state paints, pixel for pixel; a
// selected row's highlight covers its row exactly, whichever way the row is
// drawn; and the caret stands where the character after it begins.
//
// What the window shows is read back from the platform, never painted for
// the purpose. The offscreen platform paints into its backing store as a
// screen's would (only the region due, scrolls moved within it), its flush
// only marks what may be read, and grabbing the window reads that store
// itself; on X11 the grab reads the window from the server. QWidget::grab
// paints everything anew, so it gives the full repaint to compare with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/console/tests/console_edit_fixture.h"

namespace {

using namespace console_test;

// What the window shows now, once the paints that are due are done.
QImage OnScreen(const ShownConsole& console) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QWindow* window = console.page.windowHandle();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage FullRepaint(ShownConsole& console) {
    return console.page.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The console's view in an image of its window.
QRect ViewIn(const ShownConsole& console, const QImage& image) {
    return QRect(console.View()->mapTo(&console.page, QPoint(0, 0)), console.View()->size()) & image.rect();
}

// The pixels of the view that differ, where and how many; empty when none
// does. The scroll bars are the style's to draw, not the console's.
std::string Differences(const ShownConsole& console, const QImage& shown, const QImage& full) {
    if (shown.size() != full.size()) return "the window's size differs";
    const QRect view = ViewIn(console, full);
    QRect where;
    int count = 0;
    for (int y = view.top(); y <= view.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        for (int x = view.left(); x <= view.right(); ++x) {
            if (a[x] == b[x]) continue;
            ++count;
            where |= QRect(x, y, 1, 1);
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels in x " + std::to_string(where.left()) + ".." +
           std::to_string(where.right()) + ", y " + std::to_string(where.top()) + ".." + std::to_string(where.bottom());
}

// A row with nothing selected has no highlight on any pixel line of its
// band; a selected row has it on the first and the last pixel line of its
// band (where no glyph reaches) wherever its selection shows.
std::string HighlightOutsideItsRows(const ShownConsole& console, const QImage& full) {
    const CConsoleEdit& edit = *console.edit;
    const clConsoleBuffer& buffer = edit.Buffer();
    const QRgb highlight = AsShown(edit.palette().highlight().color());
    const QRect view = ViewIn(console, full);
    const clConsoleSelection selection = edit.SelectionOffsets();
    const int64_t from = std::min(selection.Anchor, selection.Caret);
    const int64_t to = std::max(selection.Anchor, selection.Caret);
    for (int64_t row = buffer.FirstRow(); row <= buffer.LastRow(); ++row) {
        const int64_t start = buffer.RowStart(row);
        const int64_t end = start + static_cast<int64_t>(buffer.Row(row).size());  // its line end
        const int top = view.top() + static_cast<int>(edit.CharacterRect(start).top());
        const int bottom = top + console.Line() - 1;
        if (bottom < view.top() || top > view.bottom()) continue;
        // Where its selection shows across: its characters and its line end.
        QRect selected;
        for (int64_t offset = std::max(from, start); offset < std::min(to, end + 1); ++offset)
            selected |= edit.CharacterRect(offset).toRect().translated(view.topLeft());
        selected = selected.adjusted(1, 0, -1, 0) & view;
        for (int y = std::max(top, view.top()); y <= std::min(bottom, view.bottom()); ++y) {
            int lit = 0;
            int litSelected = 0;
            for (int x = view.left(); x <= view.right(); ++x) {
                if (full.pixel(x, y) != highlight) continue;
                ++lit;
                litSelected += selected.left() <= x && x <= selected.right();
            }
            const std::string where = "row " + std::to_string(row) + ", pixel line " + std::to_string(y - top);
            if (selected.isEmpty() && lit > 0) return where + " is highlighted, but nothing of it is selected";
            if (!selected.isEmpty() && (y == top || y == bottom) && litSelected == 0)
                return where + " is selected but not highlighted";
        }
    }
    return {};
}

// With the focus, the caret is a bar of the text colour one pixel wide down
// its row's band, at the left edge of the character after it, where a
// screen reader is told that character is.
std::string CaretAwayFromItsPlace(const ShownConsole& console, const QImage& full) {
    const CConsoleEdit& edit = *console.edit;
    if (!edit.hasFocus()) return {};
    const QRect view = ViewIn(console, full);
    const QRectF cell = edit.CharacterRect(edit.SelectionOffsets().Caret);
    const int x = view.left() + static_cast<int>(std::floor(cell.left()));
    const int top = view.top() + static_cast<int>(cell.top());
    const QRgb text = AsShown(edit.palette().color(QPalette::Text));
    if (x < view.left() || x > view.right()) return {};
    for (int y = std::max(top, view.top()); y <= std::min(top + console.Line() - 1, view.bottom()); ++y)
        if (full.pixel(x, y) != text)
            return "the caret is not drawn at x " + std::to_string(x) + " on pixel line " + std::to_string(y - top);
    return {};
}

// The middle of a scroll bar's thumb.
QPoint Thumb(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
}

struct Step {
    std::string name;
    std::function<void(ShownConsole&)> act;
};

// After each step the window shows what a full repaint paints. The console
// is of a size in pixels; its font is 14 pixels high.
void Play(int width, int height, const std::vector<Step>& steps) {
    ShownConsole console(width, height);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console.page));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(console);
        if (testing::Test::HasFatalFailure()) return;
        const QImage shown = OnScreen(console);
        const QImage full = FullRepaint(console);
        const std::string differences = Differences(console, shown, full);
        EXPECT_EQ(differences, "") << "shown unlike a full repaint after \"" << step.name << '"';
        const std::string highlight = HighlightOutsideItsRows(console, full);
        EXPECT_EQ(highlight, "") << "after \"" << step.name << '"';
        const std::string caret = CaretAwayFromItsPlace(console, full);
        EXPECT_EQ(caret, "") << "after \"" << step.name << '"';
        if (!differences.empty() || !highlight.empty() || !caret.empty()) return;
    }
}

// Steps the sequences are made of.
Step Append(const std::string& name, std::u16string text) {
    return {"append " + name, [text](ShownConsole& c) { Add(*c.edit, text); }};
}
Step Key(const std::string& name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {name, [=](ShownConsole& c) { QTest::keyClick(c.edit, key, modifiers); }};
}
// A point in the view: x pixels across, near the top of a line of it (in
// view on the partly shown line too).
QPoint OnLine(const ShownConsole& c, int x, int line) { return QPoint(x, line * c.Line() + 2); }
Step Click(const std::string& name, int x, int line, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {name, [=](ShownConsole& c) {
                QTest::mouseClick(c.View(), Qt::LeftButton, modifiers, OnLine(c, x, line));
            }};
}
Step TripleClick(const std::string& name, int x, int line) {
    return {name, [=](ShownConsole& c) {
                const QPoint at = OnLine(c, x, line);
                QTest::mouseClick(c.View(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseDClick(c.View(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(c.View(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseClick(c.View(), Qt::LeftButton, Qt::NoModifier, at);
            }};
}
Step Press(const std::string& name, int x, int line) {
    return {name, [=](ShownConsole& c) {
                QTest::mousePress(c.View(), Qt::LeftButton, Qt::NoModifier, OnLine(c, x, line));
            }};
}
// The held mouse to a point of the view or past an edge of it, and released.
using Where = std::function<QPoint(const ShownConsole&)>;
Where PastRight(int line) {
    return [=](const ShownConsole& c) { return QPoint(c.View()->width() + 20, line * c.Line() + c.Line() / 2); };
}
Where PastBottom(int x) { return [=](const ShownConsole& c) { return QPoint(x, c.View()->height() + 30); }; }
Where PastTop(int x) { return [=](const ShownConsole&) { return QPoint(x, -30); }; }
Where InView(int x, int line) { return [=](const ShownConsole& c) { return OnLine(c, x, line); }; }
Step MoveTo(const std::string& name, const Where& where) {
    return {name, [=](ShownConsole& c) { QTest::mouseMove(c.View(), where(c)); }};
}
Step Release(const std::string& name, const Where& where) {
    return {name, [=](ShownConsole& c) { QTest::mouseRelease(c.View(), Qt::LeftButton, Qt::NoModifier, where(c)); }};
}
QScrollBar* Bar(const ShownConsole& c, Qt::Orientation orientation) {
    return orientation == Qt::Vertical ? c.edit->verticalScrollBar() : c.edit->horizontalScrollBar();
}
// Held past an edge: the view scrolls on by the timer until the bar has
// moved by at least this much from where it was.
Step HeldUntil(const std::string& name, Qt::Orientation orientation, int by) {
    return {name, [=](ShownConsole& c) {
                QScrollBar* bar = Bar(c, orientation);
                const int from = bar->value();
                const int wanted = std::clamp(from + by, bar->minimum(), bar->maximum());
                ASSERT_NE(wanted, from);
                ASSERT_TRUE(QTest::qWaitFor([&] { return by > 0 ? bar->value() >= wanted : bar->value() <= wanted; }));
            }};
}
// The thumb dragged by the mouse, in moves of a few pixels.
std::vector<Step> DragThumb(const std::string& name, Qt::Orientation orientation, const std::vector<int>& moves) {
    const auto bar = [orientation](const ShownConsole& c) { return Bar(c, orientation); };
    auto held = std::make_shared<QPoint>();
    std::vector<Step> steps{{"press on the " + name + " thumb", [=](ShownConsole& c) {
                                 *held = Thumb(bar(c));
                                 QTest::mousePress(bar(c), Qt::LeftButton, Qt::NoModifier, *held);
                             }}};
    for (const int move : moves)
        steps.push_back({"drag the " + name + " thumb by " + std::to_string(move), [=](ShownConsole& c) {
                             *held += orientation == Qt::Vertical ? QPoint(0, move) : QPoint(move, 0);
                             QTest::mouseMove(bar(c), *held);
                         }});
    steps.push_back({"release the " + name + " thumb", [=](ShownConsole& c) {
                         QTest::mouseRelease(bar(c), Qt::LeftButton, Qt::NoModifier, *held);
                     }});
    return steps;
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
    std::vector<Step> steps;
    for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// Rows numbered from a number on, each after a line feed: camera replies,
// or Japanese with half-width katakana.
std::u16string CameraRows(int from, int count) {
    std::u16string text;
    for (int i = from; i < from + count; ++i) {
        char row[40];
        std::snprintf(row, sizeof row, ">%03d GAIN_G_ODD=%d OK", i, 100 + i);
        text += u'\n';
        text.append(row, row + std::char_traits<char>::length(row));
    }
    return text;
}
std::u16string JapaneseRows(int from, int count) {
    std::u16string text;
    for (int i = from; i < from + count; ++i) {
        const std::string n = std::to_string(i);
        text += u'\n';
        text.append(n.begin(), n.end());
        text += u" 露光時間を設定しました。ｹﾞｲﾝ";
    }
    return text;
}

const struct Language {
    const char* name;
    std::u16string (*rows)(int from, int count);
} kLanguages[] = {{"camera ASCII", CameraRows}, {"Japanese", JapaneseRows}};

TEST(ConsoleEditPaint, AppendsShowAsAFullRepaintWould) {
    for (const auto& [language, rows] : kLanguages) {
        SCOPED_TRACE(language);
        Play(400, 200,
             {
                 Append("several rows into an empty view", u"first" + rows(0, 3)),
                 Append("the rest of a row and more rows", u" and more" + rows(3, 4)),
                 Append("a part of a row", u" ok"),
                 Append("rows past the end of the view", rows(7, 20)),
                 Append("a few rows more", rows(27, 3)),
                 Append("a row wider than the view", u"\n" + std::u16string(70, u'w') + u"\u3042\u3044"),
                 Append("one more row", rows(30, 1)),
                 {"a console of 5 rows", [](ShownConsole& c) { c.edit->Configure(78, 5); }},
                 Append("five rows", u"first" + rows(40, 4)),
                 Click("click on the second row", 30, 1),
                 Append("rows that push the caret's row out", rows(44, 2)),
             });
    }
}

TEST(ConsoleEditPaint, ReadingBackByTheScrollBarsShowsAsAFullRepaintWould) {
    for (const auto& [language, rows] : kLanguages) {
        SCOPED_TRACE(language);
        // The operator reads back, selects a row, and drags the thumb away
        // and back over it.
        Play(400, 200,
             Join({
                 {Append("rows", u"start" + rows(0, 40) + u"\n" + std::u16string(78, u'x')),
                  Key("Ctrl+Home", Qt::Key_Home, Qt::ControlModifier),
                  TripleClick("triple-click a row", 30, 2)},
                 DragThumb("vertical", Qt::Vertical, {6, 6, 30, -30, -12}),
                 {Click("click on the same row", 60, 2)},
                 {Click("shift-click three rows down", 90, 5, Qt::ShiftModifier)},
                 DragThumb("vertical", Qt::Vertical, {3, 3, -6}),
                 DragThumb("horizontal", Qt::Horizontal, {10, 25, -5, -30}),
                 {Click("click elsewhere", 20, 7)},
                 {Key("End", Qt::Key_End), Key("shift+Up", Qt::Key_Up, Qt::ShiftModifier),
                  Key("Ctrl+End", Qt::Key_End, Qt::ControlModifier)},
             }));
    }
}

TEST(ConsoleEditPaint, ThePartlyShownRowShowsAsAFullRepaintWould) {
    for (const auto& [language, rows] : kLanguages) {
        SCOPED_TRACE(language);
        Play(400, 200,
             {
                 {"read back: 13 rows and half of the next shown",
                  [rows](ShownConsole& c) {
                      c.edit->resize(400, 13 * c.Line() + c.Line() / 2 + (c.edit->height() - c.View()->height()));
                      c.page.resize(c.edit->size());
                      Add(*c.edit, u"start" + rows(0, 60));
                      c.edit->verticalScrollBar()->setValue(20);
                      ASSERT_EQ(c.View()->height() / c.Line(), 13);
                  }},
                 TripleClick("triple-click the partly shown row", 30, 13),
                 Click("click on a row above", 30, 3),
                 Click("shift-click the partly shown row", 50, 13, Qt::ShiftModifier),
                 Click("click on it again", 70, 13),
                 {"focus elsewhere", [](ShownConsole& c) { c.edit->clearFocus(); }},
                 {"focus back", [](ShownConsole& c) { c.edit->setFocus(); }},
             });
    }
}

TEST(ConsoleEditPaint, DragsThatScrollTheViewShowAsAFullRepaintWould) {
    for (const auto& [language, rows] : kLanguages) {
        SCOPED_TRACE(language);
        // A selection dragged from a row's start past the right edge of a row
        // wider than the view, held while the view scrolls across, then a
        // click on the row; and one dragged past the bottom and back.
        Play(300, 200,
             {
                 Append("rows and a wide row", u"start" + rows(0, 5) + u"\n" + std::u16string(60, u'x') +
                                                   u"\u3042\u3044\u3046\u3048\u304A\u30AB" + rows(5, 40)),
                 Key("Ctrl+Home", Qt::Key_Home, Qt::ControlModifier),
                 Press("press at the start of the wide row", 1, 6),
                 MoveTo("move past the right edge", PastRight(6)),
                 HeldUntil("held while the view scrolls across", Qt::Horizontal, 40),
                 HeldUntil("held on", Qt::Horizontal, 80),
                 Release("release", PastRight(6)),
                 Click("click on the row", 120, 6),
                 Click("click on a shorter row, past its end", 2, 1),
                 Key("Home: back across", Qt::Key_Home),
                 Press("press on a row", 40, 2),
                 MoveTo("move past the bottom", PastBottom(40)),
                 HeldUntil("held while the view scrolls down", Qt::Vertical, 4),
                 MoveTo("move back into the view", InView(60, 3)),
                 MoveTo("move past the top", PastTop(60)),
                 HeldUntil("held while the view scrolls up", Qt::Vertical, -2),
                 Release("release", PastTop(60)),
                 Click("click on a row", 80, 4),
             });
    }
}

}  // namespace
