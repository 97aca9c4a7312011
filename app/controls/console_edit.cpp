/*
 * Holds the caret and the anchor as spots, a row number plus a unit, and turns them into row
 * indexes, text offsets or pixels when needed. AddText lets the rows take the text, then moves the
 * dropped count, offsets, spots, accessible events and scroll bars along, in that order. Keys and
 * mouse become spots that go through Select, which clamps, scrolls, repaints and notifies.
 * Painting and hit tests lay a row out with the same RowLayout, so a click lands where the glyph
 * is drawn. Until Configure has set Ready, AddText and Clear change nothing.
 */
#include "app/controls/console_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/controls/console_edit_accessible.h"
#include "uikit/color.h"
#include "uikit/fixed_font.h"

namespace {

// Hit tests take it off the viewport's x and painting adds it, each along with the horizontal
// scroll value.
constexpr int kMargin = 3;           // pixels left of the text
constexpr int kAutoScrollMs = 50;    // while a selection is dragged past an edge

// The row as the view shows it: units that a text line would break at (line
// feed, carriage return, line and paragraph separators, frame marks) show
// as U+FFFD, so the view keeps exactly one line per row.
QString ViewRow(const std::u16string& row) {
    // Built from the units as they are: no byte-order mark is taken off.
    QString shown(reinterpret_cast<const QChar*>(row.data()), static_cast<qsizetype>(row.size()));
    // One unit replaces one unit, so a unit index means the same place in the held row and in the
    // shown one.
    for (QChar& unit : shown) {
        const char16_t u = unit.unicode();
        if (u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            unit = QChar(0xFFFD);
    }
    return shown;
}

// The end of the character that starts at unit, as the rows count it.
int NextUnit(const std::u16string& row, int unit) {
    const size_t at = static_cast<size_t>(unit);
    // At or past the end no character is left to measure; an empty row gives 0.
    if (at >= row.size()) return static_cast<int>(row.size());
    return unit + static_cast<int>(ConsoleCharUnits(row.data() + at, row.size() - at));
}

// The start of the character that holds unit (unit itself at a boundary).
int CharacterStart(const std::u16string& row, int unit) {
    unit = std::min(unit, static_cast<int>(row.size()));
    int start = 0;
    // Walks whole characters from the row's start. With characters of 1, 2 and 1 units the
    // boundaries are 0, 1, 3 and 4: for unit 2 the walk stops at 1, as the next boundary, 3, is
    // past it; for unit 3 it stops at 3.
    for (int next = NextUnit(row, 0); start < unit && next <= unit; next = NextUnit(row, next)) start = next;
    return start;
}

// The end of the character that holds unit (unit itself at a boundary).
int CharacterEnd(const std::u16string& row, int unit) {
    const int start = CharacterStart(row, unit);
    // With the same characters, unit 2 gives 3, the end of the one starting at 1, while unit 3
    // stays 3.
    return start == unit ? unit : NextUnit(row, start);
}

// The start of the character before unit.
int PreviousUnit(const std::u16string& row, int unit) { return unit <= 0 ? 0 : CharacterStart(row, unit - 1); }

// One row laid out on one line as the view paints it, with the fractional
// advances of the font, so that places and the painted glyphs agree.
class RowLayout {
public:
    RowLayout(const QString& shown, const QFont& font, const QPaintDevice* device) : layout_(shown, font, device) {
        QTextOption option;
        // Without wrapping, the single line made below takes the whole row in spite of its width
        // of 0. ViewRow has already replaced the units that would end the line early.
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        layout_.setTextOption(option);
        // Without the cache, endLayout may discard part of the layout that the queries and Draw
        // need afterwards.
        layout_.setCacheEnabled(true);
        layout_.beginLayout();
        line_ = layout_.createLine();
        line_.setLineWidth(0);
        layout_.endLayout();
    }

    // Counted from the row's start; margin and scrolling are for the caller to add.
    qreal XOf(int unit) const { return line_.cursorToX(unit); }
    // The boundary nearest to x.
    int BoundaryAt(qreal x) const { return line_.xToCursor(x, QTextLine::CursorBetweenCharacters); }
    // The character whose cell holds x.
    int CharacterAt(qreal x) const { return line_.xToCursor(x, QTextLine::CursorOnCharacter); }
    void Draw(QPainter& painter, const QPointF& at, const QList<QTextLayout::FormatRange>& selections) const {
        layout_.draw(&painter, at, selections);
    }

private:
    QTextLayout layout_;
    // A handle into layout_, valid only while that lives, which is why the two are kept together.
    QTextLine line_;
};

}  // namespace

CConsoleEdit::CConsoleEdit(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallConsoleEditAccessible();
    setFocusPolicy(Qt::StrongFocus);
    // Being always there, the bar does not narrow the viewport when the rows outgrow it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    // paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    SetBkColor(0xFFFFFF);
}

void CConsoleEdit::Configure(int32_t wrapColumns, int32_t maxRows) {
    SetBkColor(0xFFFFFF);
    rows_.Configure(wrapColumns, maxRows);
    // Has to precede Clear, which does nothing while Ready is false.
    Ready = true;
    Clear();
}

int CConsoleEdit::Clear() {
    if (!Ready) return 1;
    // Taken before the offsets are emptied, as the removal event below needs the old length.
    const int64_t gone = offsets_.Length();
    rows_.Clear();
    offsets_.Clear();
    dropped_ = 0;
    // Row numbers start again at 0 together with dropped_, so a default Spot names the one empty
    // row that is left.
    anchor_ = caret_ = Spot{};
    wantedX_ = -1;
    if (QAccessible::isActive() && gone > 0) {
        QAccessibleTextRemoveEvent event(this, 0, QString(gone, QLatin1Char(' ')));
        QAccessible::updateAccessibility(&event);
    }
    UpdateScrollBars();
    viewport()->update();
    return 0;
}

int CConsoleEdit::AddText(const char16_t* text, size_t count) {
    if (!Ready) return 1;
    // Rows, end and length are noted before Add changes the rows; the events below describe the
    // step from the old text to the new.
    const size_t held = rows_.Lines.size();
    const Spot oldEnd = End();
    const int64_t oldLength = offsets_.Length();
    // The count can reach held, when no row from before is left; gone is then the whole old
    // length. Otherwise, with rows of 2, 4 and 1 units and two dropped, gone is 3 + 5 = 8, as each
    // dropped row takes its line feed along.
    const size_t dropped = rows_.Add(text, count);
    // What went, counted before the offsets follow the rows.
    const int64_t gone = dropped < held ? offsets_.Start(dropped) : oldLength;
    // Has to move before any spot is clamped or indexed: row 12 is index 2 while dropped_ is 10,
    // and index 0 once two more have gone.
    dropped_ += static_cast<int64_t>(dropped);
    offsets_.Follow(dropped);
    // A selection in rows that went keeps what is left of it.
    anchor_ = Clamped(anchor_);
    caret_ = Clamped(caret_);
    // OffsetOf runs after the offsets have followed, so it gives the old end's place in the new
    // text. It is asked only while that row is still held.
    if (QAccessible::isActive()) NotifyAppend(dropped < held ? OffsetOf(oldEnd) : -1, oldLength, gone);
    UpdateScrollBars();
    // Comes after UpdateScrollBars, because setValue cuts the value to the range in force.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
    return 0;
}

void CConsoleEdit::NotifyAppend(int64_t oldEnd, int64_t oldLength, int64_t gone) {
    // What went is told by its length alone, in spaces, as Qt's own edits
    // tell text they no longer hold.
    const auto tell = [](QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); };
    // Nothing old is left to append to, so the whole text is told as replaced.
    if (oldEnd < 0) {
        tell(QAccessibleTextRemoveEvent(this, 0, QString(gone, QLatin1Char(' '))));
        tell(QAccessibleTextInsertEvent(this, 0, toPlainText()));
        return;
    }
    // The insertion is told first, at the old length, while the listener still counts the dropped
    // rows. Rows of 2, 4 and 1 units make a length of 9; two new rows of 1 unit push out the first
    // two. Four units go in at 9, then 8 leave at 0, and 9 + 4 - 8 = 5 is the new length.
    tell(QAccessibleTextInsertEvent(this, static_cast<int>(oldLength), ShownText(oldEnd, offsets_.Length())));
    if (gone > 0) tell(QAccessibleTextRemoveEvent(this, 0, QString(gone, QLatin1Char(' '))));
}

bool CConsoleEdit::SetBkColor(uint32_t color) {
    BkColor = color;
    uikit::SetBackgroundColor(*this, color);
    viewport()->update();
    return true;
}

int CConsoleEdit::SetFixedFont() {
    const QWidget* parent = parentWidget();
    if (!parent) return 1;
    // A font that differs brings a FontChange to changeEvent, which sets the scroll ranges anew.
    setFont(uikit::FixedPitchFont(parent->font()));
    return 0;
}

QString CConsoleEdit::toPlainText() const { return ShownText(0, offsets_.Length()); }

QString CConsoleEdit::SelectedText() const {
    // The anchor may lie after the caret; spots compare by row first, then by unit.
    const Spot from = std::min(anchor_, caret_);
    const Spot to = std::max(anchor_, caret_);
    std::u16string text;
    for (int64_t row = from.Row; row <= to.Row; ++row) {
        const std::u16string& line = rows_.Lines[RowIndex(row)];
        // From {4, 2} to {6, 1} this takes row 4 from unit 2 on, row 5 whole and the first unit of
        // row 6. Equal spots give an empty text.
        const size_t start = row == from.Row ? static_cast<size_t>(from.Unit) : 0;
        const size_t end = row == to.Row ? static_cast<size_t>(to.Unit) : line.size();
        if (row > from.Row) text += u'\n';
        text.append(line, start, end - start);
    }
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The caret goes to the end, so the view scrolls there too.
void CConsoleEdit::SelectAll() { Select(Spot{dropped_, 0}, End()); }

void CConsoleEdit::Copy() const {
    const QString text = SelectedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

// Needs a row not below dropped_: a smaller one would wrap round to a huge index. Spots are
// therefore clamped before they are used to reach a row.
size_t CConsoleEdit::RowIndex(int64_t row) const { return static_cast<size_t>(row - dropped_); }

const std::u16string& CConsoleEdit::RowOf(Spot spot) const { return rows_.Lines[RowIndex(spot.Row)]; }

CConsoleEdit::Spot CConsoleEdit::Clamped(Spot spot) const {
    // With dropped_ at 12, a spot {10, 5} becomes {12, 0}. Both row checks have to come before
    // RowOf, which indexes without a check.
    if (spot.Row < dropped_) return Spot{dropped_, 0};
    const int64_t last = dropped_ + static_cast<int64_t>(rows_.Lines.size()) - 1;
    if (spot.Row > last) return End();
    const std::u16string& row = RowOf(spot);
    // A unit inside a character moves back to its start, so carets and selection ends do not split
    // one.
    spot.Unit = CharacterStart(row, std::clamp(spot.Unit, 0, static_cast<int>(row.size())));
    return spot;
}

CConsoleEdit::Spot CConsoleEdit::End() const {
    // Relies on at least one row being held, even if it is empty.
    return Spot{dropped_ + static_cast<int64_t>(rows_.Lines.size()) - 1, static_cast<int>(rows_.Lines.back().size())};
}

// With rows of 2, 4 and 1 units, the second row starts at 3, so its unit 2 is offset 5.
int64_t CConsoleEdit::OffsetOf(Spot spot) const { return offsets_.Start(RowIndex(spot.Row)) + spot.Unit; }

CConsoleEdit::Spot CConsoleEdit::SpotOf(int64_t offset) const {
    offset = std::clamp<int64_t>(offset, 0, offsets_.Length());
    const size_t index = offsets_.RowAt(offset);
    // The reverse of OffsetOf for character boundaries; an offset inside a character comes back as
    // that character's start.
    return Clamped(Spot{dropped_ + static_cast<int64_t>(index), static_cast<int>(offset - offsets_.Start(index))});
}

QString CConsoleEdit::ShownText(int64_t from, int64_t to) const {
    from = std::clamp<int64_t>(from, 0, offsets_.Length());
    // A range given the wrong way round becomes empty.
    to = std::clamp<int64_t>(to, from, offsets_.Length());
    const size_t first = offsets_.RowAt(from);
    const size_t last = offsets_.RowAt(to);
    QString text;
    for (size_t index = first; index <= last; ++index) {
        if (index > first) text += QLatin1Char('\n');
        text += ViewRow(rows_.Lines[index]);
    }
    // Whole rows were joined, so the part before from is cut off here. With rows of 2, 4 and 1
    // units, offsets 4 to 8 join the last two rows, skip 4 - 3 = 1 unit and keep 4: three units
    // and the line feed.
    return text.mid(static_cast<qsizetype>(from - offsets_.Start(first)), static_cast<qsizetype>(to - from));
}

int CConsoleEdit::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// Counts whole rows only, and at least one, so that a page key still moves in a very low viewport.
int CConsoleEdit::VisibleRows() const { return std::max(1, viewport()->height() / LineHeight()); }

void CConsoleEdit::UpdateScrollBars() {
    const int rows = static_cast<int>(rows_.Lines.size());
    QScrollBar* vertical = verticalScrollBar();
    // The value is the index of the top row: 100 rows with 30 visible give 0 to 70.
    vertical->setRange(0, std::max(0, rows - VisibleRows()));
    vertical->setPageStep(VisibleRows());
    vertical->setSingleStep(1);
    // A row holds at most the wrap width in half-width columns, or half as
    // many full-width ones; glyphs advance by fractions of a pixel.
    const QFontMetricsF metrics(font(), viewport());
    const qreal half = metrics.horizontalAdvance(QLatin1Char('0'));
    const qreal full = metrics.horizontalAdvance(QChar(0x3042));
    // The width comes from the wrap limit, not from the rows held, so adding text leaves the
    // horizontal range alone. With 80 columns, half 7.5 and full 14.75, the wider is 600 against
    // 590; with both margins that is 606, and a viewport of 400 leaves a range of 206.
    const qreal widest = std::max(rows_.WrapColumns * half, (rows_.WrapColumns / 2) * full);
    const int width = 2 * kMargin + static_cast<int>(std::ceil(widest));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(std::max(1, static_cast<int>(std::lround(half))));
}

CConsoleEdit::Spot CConsoleEdit::SpotAt(const QPoint& point) const {
    // Rounds down above the viewport too: with a line height of 16, y from -16 to -1 gives -1, and
    // -17 gives -2. Plain division would give 0 for -15 to -1, and a drag just above the edge
    // would not scroll.
    const int line = point.y() >= 0 ? point.y() / LineHeight() : -1 - (-point.y() - 1) / LineHeight();
    return SpotAtX(dropped_ + verticalScrollBar()->value() + line, point.x() - kMargin + horizontalScrollBar()->value());
}

CConsoleEdit::Spot CConsoleEdit::SpotAtX(int64_t row, qreal x) const {
    // Callers may pass a row past either end, as the up and down keys do; it stays on the first or
    // last row.
    row = std::clamp<int64_t>(row, dropped_, dropped_ + static_cast<int64_t>(rows_.Lines.size()) - 1);
    const RowLayout layout(ViewRow(rows_.Lines[RowIndex(row)]), font(), viewport());
    return Clamped(Spot{row, layout.BoundaryAt(x)});
}

qreal CConsoleEdit::XOf(Spot spot) const {
    // The row is laid out anew at each call, so a changed font or text leaves nothing stale.
    return RowLayout(ViewRow(RowOf(spot)), font(), viewport()).XOf(spot.Unit);
}

CConsoleEdit::Spot CConsoleEdit::Under(const QPoint& point) const {
    const Spot near = SpotAt(point);
    const RowLayout layout(ViewRow(RowOf(near)), font(), viewport());
    // SpotAt gives the nearest boundary, which may belong to the next character. With cells 10
    // wide, x 17 is nearest to boundary 2 but lies in character 1.
    const int under = layout.CharacterAt(point.x() - kMargin + horizontalScrollBar()->value());
    return Clamped(Spot{near.Row, under});
}

QRectF CConsoleEdit::CellOf(Spot spot) const {
    const std::u16string& row = RowOf(spot);
    const RowLayout layout(ViewRow(row), font(), viewport());
    const qreal from = layout.XOf(spot.Unit);
    // A row's end is as wide as half a space, as a selected one shows.
    const qreal to = spot.Unit < static_cast<int>(row.size())
                         ? layout.XOf(NextUnit(row, spot.Unit))
                         : from + QFontMetricsF(font(), viewport()).horizontalAdvance(QLatin1Char(' ')) / 2;
    // Not clamped: a spot scrolled out of view gives a rectangle outside the viewport.
    const int line = static_cast<int>(RowIndex(spot.Row)) - verticalScrollBar()->value();
    return QRectF(kMargin - horizontalScrollBar()->value() + from, line * LineHeight(), to - from, LineHeight());
}

std::pair<CConsoleEdit::Spot, CConsoleEdit::Spot> CConsoleEdit::WordAt(const QPoint& point) const {
    Spot under = Under(point);
    const std::u16string& row = RowOf(under);
    // Equal ends select nothing.
    if (row.empty()) return {under, under};
    // Past the end of the row, its last word.
    if (under.Unit == static_cast<int>(row.size())) under.Unit = PreviousUnit(row, under.Unit);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, ViewRow(row));
    words.setPosition(under.Unit);
    const int from = words.isAtBoundary() ? under.Unit : static_cast<int>(words.toPreviousBoundary());
    // toPreviousBoundary may have moved the finder, so it is set back before looking forward. In
    // "ab cd", unit 4 gives 3 and then 5.
    words.setPosition(under.Unit);
    // The unit lies before the row's end here, so a boundary follows; at the end the finder would
    // answer -1.
    const int to = static_cast<int>(words.toNextBoundary());
    // Should a word boundary fall inside a character as the rows count it, the range widens to
    // take that character whole.
    return {Spot{under.Row, CharacterStart(row, from)}, Spot{under.Row, CharacterEnd(row, to)}};
}

void CConsoleEdit::MoveCaret(Spot to, bool extend) {
    wantedX_ = -1;
    Select(extend ? anchor_ : Clamped(to), to);
}

void CConsoleEdit::MoveCaretKeepingX(int64_t row, bool extend) {
    // MoveCaret forgets wantedX_, so x is read before it and stored again after. A caret at x 80
    // that passes a row only 30 wide stops at 30 there, yet returns to 80 on the next long row.
    const qreal x = wantedX_ >= 0 ? wantedX_ : XOf(caret_);
    MoveCaret(SpotAtX(row, x), extend);
    wantedX_ = x;
}

void CConsoleEdit::Select(Spot anchor, Spot caret) {
    const Spot oldAnchor = anchor_;
    const Spot oldCaret = caret_;
    anchor_ = Clamped(anchor);
    caret_ = Clamped(caret);
    ShowSpot(caret_);
    viewport()->update();
    // Told last, so a tool that asks back finds the new spots and scroll position.
    NotifyCaret(oldAnchor, oldCaret);
}

void CConsoleEdit::ShowSpot(Spot spot) {
    QScrollBar* vertical = verticalScrollBar();
    const int index = static_cast<int>(RowIndex(spot.Row));
    if (index < vertical->value()) vertical->setValue(index);
    // With 30 rows visible from 5 on, index 40 sets the top to 11, and 40 is then the last whole
    // row.
    if (index >= vertical->value() + VisibleRows()) vertical->setValue(index - VisibleRows() + 1);
    // The caret's pixel column, with a margin's room on either side.
    QScrollBar* horizontal = horizontalScrollBar();
    // Measured in the full width of the text, before scrolling, like the scroll bar's value.
    const int x = kMargin + static_cast<int>(std::floor(XOf(spot)));
    if (x - kMargin < horizontal->value()) horizontal->setValue(x - kMargin);
    // In a viewport 400 wide and not scrolled, x 500 needs 504 pixels, so the value becomes 104.
    if (x + 1 + kMargin > horizontal->value() + viewport()->width())
        horizontal->setValue(x + 1 + kMargin - viewport()->width());
}

void CConsoleEdit::PublishSelection() const {
    QClipboard* clipboard = QApplication::clipboard();
    // Called once a key or mouse gesture has set the selection, not from Select, so a drag does
    // not build the text at every move. An empty selection leaves the primary one as it was.
    if (anchor_ != caret_ && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void CConsoleEdit::NotifyCaret(Spot oldAnchor, Spot oldCaret) const {
    if (!QAccessible::isActive()) return;
    const int caret = static_cast<int>(OffsetOf(caret_));
    // Compared as ordered pairs: swapping anchor and caret is no change of selection. A plain
    // caret move does change the pair, so it sends an empty selection and then the cursor event.
    if (std::minmax(oldAnchor, oldCaret) != std::minmax(anchor_, caret_)) {
        const int anchor = static_cast<int>(OffsetOf(anchor_));
        QAccessibleTextSelectionEvent event(const_cast<CConsoleEdit*>(this), std::min(anchor, caret),
                                            std::max(anchor, caret));
        event.setCursorPosition(caret);
        QAccessible::updateAccessibility(&event);
    }
    if (oldCaret != caret_) {
        QAccessibleTextCursorEvent event(const_cast<CConsoleEdit*>(this), caret);
        QAccessible::updateAccessibility(&event);
    }
}

void CConsoleEdit::DragTo(const QPoint& point) {
    const Spot at = SpotAt(point);
    if (!byWords_) {
        MoveCaret(at, true);
        return;
    }
    // By whole words, the first word always in.
    const auto [from, to] = WordAt(point);
    // With units 6 to 9 as the first word, dragging to a word at 0 to 4 selects from 9 back to 0,
    // and to one at 12 to 15 from 6 to 15. Rows may have dropped since the double click; Select
    // clamps the stored ends.
    if (at < firstWordFrom_)
        Select(firstWordTo_, from);
    else
        Select(firstWordFrom_, std::max(to, firstWordTo_));
}

void CConsoleEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    const int height = LineHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const Spot from = std::min(anchor_, caret_);
    const Spot to = std::max(anchor_, caret_);
    QTextCharFormat selected;
    selected.setBackground(palette().highlight());
    selected.setForeground(palette().highlightedText());
    painter.setPen(palette().color(QPalette::Text));
    // One row more than the whole ones: a viewport 100 high with lines of 16 holds six and shows 4
    // pixels of a seventh.
    for (int line = 0; line <= VisibleRows() && top + line < static_cast<int>(rows_.Lines.size()); ++line) {
        const int64_t row = dropped_ + top + line;
        const QString shown = ViewRow(rows_.Lines[RowIndex(row)]);
        const RowLayout layout(shown, font(), viewport());
        const int y = line * height;
        QList<QTextLayout::FormatRange> selections;
        if (from < to && from.Row <= row && row <= to.Row) {
            // Rows between the first and the last selected are taken from 0 to their end.
            const int start = row == from.Row ? from.Unit : 0;
            const int end = row == to.Row ? to.Unit : static_cast<int>(shown.size());
            selections.append({start, end - start, selected});
            // A selected line end shows as a little space.
            if (row < to.Row) {
                const qreal x = left + layout.XOf(static_cast<int>(shown.size()));
                painter.fillRect(QRectF(x, y, QFontMetricsF(font(), viewport()).horizontalAdvance(QLatin1Char(' ')) / 2,
                                        height),
                                 palette().highlight());
            }
        }
        layout.Draw(painter, QPointF(left, y), selections);
        // Drawn after the text, so that the selection's background does not cover it.
        if (hasFocus() && row == caret_.Row) {
            const int x = left + static_cast<int>(std::floor(layout.XOf(caret_.Unit)));
            painter.fillRect(QRect(x, y, 1, height), palette().color(QPalette::Text));
        }
    }
}

void CConsoleEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Both ranges and page steps depend on the viewport's size.
    UpdateScrollBars();
}

void CConsoleEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The kept x was measured with the old font's advances.
        wantedX_ = -1;
        UpdateScrollBars();
    }
}

void CConsoleEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The caret is painted only with the focus, so gaining or losing it needs a repaint.
    viewport()->update();
}

void CConsoleEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CConsoleEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        PublishSelection();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    // Moving the caret as a read-only edit does; Shift selects.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Stays valid through the moves below, which change the caret but not the rows.
    const std::u16string& row = RowOf(caret_);
    switch (event->key()) {
        case Qt::Key_Left:
            if (caret_.Unit > 0) {
                MoveCaret(Spot{caret_.Row, PreviousUnit(row, caret_.Unit)}, extend);
            } else if (caret_.Row > dropped_) {
                // From a row's start the caret steps to the end of the row before; at the first
                // row held it stays.
                MoveCaret(Spot{caret_.Row - 1, static_cast<int>(rows_.Lines[RowIndex(caret_.Row - 1)].size())}, extend);
            }
            break;
        case Qt::Key_Right:
            if (caret_.Unit < static_cast<int>(row.size())) {
                MoveCaret(Spot{caret_.Row, NextUnit(row, caret_.Unit)}, extend);
            } else {
                // On the last row this names a row past the end, which Clamped turns back into
                // End.
                MoveCaret(Spot{caret_.Row + 1, 0}, extend);
            }
            break;
        // Up and down keep the x the caret had before it moved by rows.
        case Qt::Key_Up: MoveCaretKeepingX(caret_.Row - 1, extend); break;
        case Qt::Key_Down: MoveCaretKeepingX(caret_.Row + 1, extend); break;
        // A page moves the view and the caret alike: the caret keeps its
        // place on screen.
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            const int page = event->key() == Qt::Key_PageDown ? VisibleRows() : -VisibleRows();
            // The bar stops at its range and SpotAtX at the rows held, so near the ends the caret
            // can move on while the view stands still.
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            MoveCaretKeepingX(caret_.Row + page, extend);
            break;
        }
        case Qt::Key_Home: MoveCaret(control ? Spot{dropped_, 0} : Spot{caret_.Row, 0}, extend); break;
        case Qt::Key_End: MoveCaret(control ? End() : Spot{caret_.Row, static_cast<int>(row.size())}, extend); break;
        // Keys not handled here go to the base class and leave the selection unpublished.
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    if (extend) PublishSelection();
}

void CConsoleEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    selecting_ = true;
    byWords_ = false;
    dragPoint_ = point;
    // A third click soon after a double click at the same place: the row.
    if (sinceDoubleClick_.isValid() && !sinceDoubleClick_.hasExpired(QApplication::doubleClickInterval()) &&
        (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        // Used up, so a fourth click counts as a plain one.
        sinceDoubleClick_.invalidate();
        const Spot at = SpotAt(point);
        wantedX_ = -1;
        Select(Spot{at.Row, 0}, Spot{at.Row, static_cast<int>(RowOf(at).size())});
        // Moving the mouse before the release then leaves the row selected; the release still
        // publishes it.
        selecting_ = false;
        return;
    }
    // With Shift the old anchor stays and the selection reaches to the click.
    MoveCaret(SpotAt(point), event->modifiers() & Qt::ShiftModifier);
}

void CConsoleEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Kept for DragTo, which holds this word in the selection wherever the mouse goes.
    std::tie(firstWordFrom_, firstWordTo_) = WordAt(point);
    wantedX_ = -1;
    Select(firstWordFrom_, firstWordTo_);
    selecting_ = true;
    byWords_ = true;
    dragPoint_ = point;
    // Starts the time within which mousePressEvent takes another click as the third.
    sinceDoubleClick_.start();
    doubleClickPoint_ = point;
}

void CConsoleEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    dragPoint_ = event->position().toPoint();
    // A point past an edge gives a spot out of view, and Select scrolls just far enough to show
    // it.
    DragTo(dragPoint_);
    // Held past an edge, the view scrolls on and the selection with it.
    if (viewport()->rect().contains(dragPoint_))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(kAutoScrollMs, this);
}

void CConsoleEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The press took the button: its release ends the selection here too.
    event->setAccepted(event->button() == Qt::LeftButton);
    if (event->button() != Qt::LeftButton) return;
    selecting_ = false;
    autoScroll_.stop();
    PublishSelection();
}

void CConsoleEdit::timerEvent(QTimerEvent* event) {
    // Ticks of other timers belong to the base class.
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // Each tick takes the place under the held mouse anew, one row or
    // column further while it stays outside.
    DragTo(dragPoint_);
}

void CConsoleEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu of a read-only edit, in Qt's own words.
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &CConsoleEdit::Copy);
    // Shown beside the entry; with the menu closed, keyPressEvent handles the key.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(anchor_ != caret_);
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                   [this] {
                       SelectAll();
                       PublishSelection();
                   })
        ->setShortcut(QKeySequence::SelectAll);
    // Runs its own event loop until the menu closes. Copy's enabled state is that of the opening;
    // should the selection be empty by then, Copy leaves the clipboard alone.
    menu.exec(event->globalPos());
}
