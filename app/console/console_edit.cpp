/*
 * Shows the rows of buffer_ as read-only text that can be selected, scrolled and copied, and tells
 * accessibility clients how the text and the caret change. AddText changes the buffer first, then
 * the layouts and widths cached by row number, then the selection, the scroll bars and the
 * picture, and reports last. The selection runs between the places anchor_ and caret_; keys, mouse
 * and the offset calls move them through Select, which repaints the rows concerned. Clear and
 * AddText return 1 while Ready is false, and Configure sets it.
 */
#include "app/console/console_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "app/console/console_edit_accessible.h"
#include "app/console/console_text.h"
#include "uikit/color.h"
#include "uikit/fixed_font.h"

namespace {

constexpr int kMargin = 3;         // pixels left of the text, and right of the widest row
constexpr int kAutoScrollMs = 50;  // while a selection is dragged past an edge

}  // namespace

CConsoleEdit::CConsoleEdit(QWidget* parent) : QAbstractScrollArea(parent) {
    InstallConsoleEditAccessible();
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    // The paint fills all it is asked to: nothing beneath needs painting first.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    SetBkColor(0xFFFFFF);
}

void CConsoleEdit::Configure(int32_t wrapColumns, int32_t maxRows) {
    SetBkColor(0xFFFFFF);
    Ready = true;
    // Taken before the buffer changes: the caret events need the old offsets, and those cannot be
    // worked out once the rows are gone.
    const clConsoleSelection before = SelectionOffsets();
    Restart(before, buffer_.Configure(wrapColumns, maxRows));
}

int CConsoleEdit::Clear() {
    if (!Ready) return 1;
    const clConsoleSelection before = SelectionOffsets();
    Restart(before, buffer_.Clear());
    return 0;
}

void CConsoleEdit::Restart(const clConsoleSelection& before, const clConsoleChange& change) {
    // Row numbers have started again, so the old places may name rows that do not exist; both are
    // reset before anything measures or paints by them.
    anchor_ = caret_ = buffer_.Start();
    wantedX_ = -1;
    // A drag by words holds places in the old rows.
    EndDrag();
    Remeasure();
    // Without this the next FollowScrollBars would move the picture by the distance between an old
    // row number and a new one, say from 500 to 0.
    drawnTop_ = TopRow();
    TellChange(before, change);
}

int CConsoleEdit::AddText(const char16_t* text, size_t count) {
    if (!Ready) return 1;
    const clConsoleSelection before = SelectionOffsets();
    // New text goes on in the last row, so that row has to be measured and painted again along
    // with the new ones.
    const int64_t changedFrom = buffer_.LastRow();
    const clConsoleChange change = buffer_.Add(text, count);
    const int64_t first = buffer_.FirstRow();
    // Rows keep their numbers when older ones drop, so what is cached for the rows that stay
    // remains good.
    layouts_.DropBefore(first);
    layouts_.Forget(changedFrom);
    widest_.DropBefore(first);
    // When the append dropped even the old last row, work starts at the first row held.
    MeasureRows(std::max(changedFrom, first));
    // A selection in rows that went keeps what is left of it.
    const Place anchor = buffer_.Clamped(anchor_);
    const Place caret = buffer_.Clamped(caret_);
    // True when a place had to move. The highlight may then differ in rows the append did not
    // touch, so the whole view is painted.
    const bool cut = anchor != anchor_ || caret != caret_;
    anchor_ = anchor;
    caret_ = caret;
    UpdateScrollBars();
    // Each append brings the newest rows into view, wherever the view was scrolled to.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    // At the row limit the bar may not move though the rows do: with 100 rows held, 20 visible and
    // the bar at 80, a new row takes the top from row 80 to 81 and the value stays 80. No scroll
    // is reported then, so the picture is moved here.
    FollowScrollBars();
    if (cut)
        viewport()->update();
    else
        UpdateRows(std::max(changedFrom, first), buffer_.LastRow());
    // Comes last, since the events read the buffer and the caret as they are now.
    TellChange(before, change);
    return 0;
}

void CConsoleEdit::TellChange(const clConsoleSelection& before, const clConsoleChange& change) {
    // The text goes before the caret, so that the caret offsets told lie in a text the listener
    // already knows.
    Tell(ConsoleTextEvents(change));
    Tell(ConsoleCaretEvents(before, SelectionOffsets()));
}

void CConsoleEdit::Tell(const std::vector<clConsoleEvent>& events) {
    // With nobody listening, the texts for the events are not built.
    if (!QAccessible::isActive()) return;
    const auto tell = [](QAccessibleEvent&& event) { QAccessible::updateAccessibility(&event); };
    for (const clConsoleEvent& e : events) {
        // The events take int offsets; the buffer's row limit is what keeps the text short enough
        // for them.
        const int from = static_cast<int>(e.From);
        switch (e.What) {
            // What went is told by its length alone, in spaces, as Qt's own
            // edits tell text they no longer hold.
            case clConsoleEvent::Kind::Removed:
                tell(QAccessibleTextRemoveEvent(this, from, QString(e.To - e.From, QLatin1Char(' '))));
                break;
            case clConsoleEvent::Kind::Inserted:
                tell(QAccessibleTextInsertEvent(this, from, ShownText(e.From, e.To)));
                break;
            case clConsoleEvent::Kind::SelectionChanged: {
                QAccessibleTextSelectionEvent event(this, from, static_cast<int>(e.To));
                // The caret may be at either end of the selection, so it is given apart from the
                // range.
                event.setCursorPosition(static_cast<int>(buffer_.OffsetOf(caret_)));
                tell(std::move(event));
                break;
            }
            case clConsoleEvent::Kind::CaretMoved: tell(QAccessibleTextCursorEvent(this, from)); break;
        }
    }
}

bool CConsoleEdit::SetBkColor(uint32_t color) {
    BkColor = color;
    uikit::SetBackgroundColor(*this, color);
    viewport()->update();
    return true;
}

int CConsoleEdit::SetFixedFont() {
    const QWidget* parent = parentWidget();
    // The face is made from the parent's font, so without a parent the font stays as it is and 1
    // is returned. A font that does change comes back through changeEvent, which measures the rows
    // again.
    if (!parent) return 1;
    setFont(uikit::FixedPitchFont(parent->font()));
    return 0;
}

QString CConsoleEdit::toPlainText() const { return ShownText(0, buffer_.Length()); }

QString CConsoleEdit::ShownText(int64_t from, int64_t to) const { return ConsoleShownText(buffer_.Text(from, to)); }

// Rows that were only wrapped come out with a line feed between them as well, as the buffer joins
// rows as held.
QString CConsoleEdit::SelectedText() const {
    return ConsoleUnitsText(buffer_.Text(std::min(anchor_, caret_), std::max(anchor_, caret_)));
}

void CConsoleEdit::SelectAll() {
    wantedX_ = -1;
    Select(buffer_.Start(), buffer_.End());
}

void CConsoleEdit::Copy() const {
    const QString text = SelectedText();
    // An empty selection leaves the clipboard as it was.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

clConsoleSelection CConsoleEdit::SelectionOffsets() const {
    return {buffer_.OffsetOf(anchor_), buffer_.OffsetOf(caret_)};
}

void CConsoleEdit::SelectOffsets(int64_t anchor, int64_t caret) {
    wantedX_ = -1;
    // PlaceOf brings offsets outside the text to its nearest end, so callers need not check them.
    Select(buffer_.PlaceOf(anchor), buffer_.PlaceOf(caret));
}

QRectF CConsoleEdit::CharacterRect(int64_t offset) const {
    const Place place = buffer_.PlaceOf(offset);
    const std::u16string& row = buffer_.Row(place.Row);
    const QTextLayout& layout = LayoutOf(place.Row);
    const qreal from = CConsoleRowLayouts::XOf(layout, place.Unit);
    // Past the last character there is nothing to measure: the rectangle gets the width painted
    // for a selected line end.
    const qreal to = place.Unit < static_cast<int>(row.size())
                         ? CConsoleRowLayouts::XOf(layout, ConsoleNextCharacter(row, place.Unit))
                         : from + lineEnd_;
    // Counted from the top row in view: with 16-pixel lines and row 10 at the top, row 12 is at y
    // 32 and row 9 at -16.
    const int line = static_cast<int>(place.Row - TopRow());
    return QRectF(kMargin - horizontalScrollBar()->value() + from, line * LineHeight(), to - from, LineHeight());
}

int64_t CConsoleEdit::OffsetAt(const QPoint& point) const {
    // Under would give the nearest row's character for a point outside, so such points are turned
    // away first.
    if (!viewport()->rect().contains(point)) return -1;
    return buffer_.OffsetOf(Under(point));
}

void CConsoleEdit::ShowOffsets(int64_t from, int64_t to) {
    // The start is shown last, so it is the end that stays in view when both do not fit.
    ShowPlace(buffer_.PlaceOf(to));
    ShowPlace(buffer_.PlaceOf(from));
}

const QTextLayout& CConsoleEdit::LayoutOf(int64_t row) const {
    return layouts_.Of(row, buffer_.Row(row), font(), viewport());
}

// At least 1, because heights are divided by it.
int CConsoleEdit::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// Counts whole rows, and at least one, so that a page is never zero rows even in a very low view.
int CConsoleEdit::VisibleRows() const { return std::max(1, viewport()->height() / LineHeight()); }

// A row number, not an index: a bar value of 5 with first row 100 gives 105.
int64_t CConsoleEdit::TopRow() const { return buffer_.FirstRow() + verticalScrollBar()->value(); }

void CConsoleEdit::MeasureRows(int64_t from) {
    for (int64_t row = std::max(from, buffer_.FirstRow()); row <= buffer_.LastRow(); ++row) {
        const std::u16string& text = buffer_.Row(row);
        // Most rows are measured by their characters' advances, unshaped.
        const std::optional<double> width = glyphs_.Width(text);
        // Where glyphs_ gives no width, the row is laid out and the x of its end is its width.
        widest_.Set(row, width ? *width : CConsoleRowLayouts::XOf(LayoutOf(row), static_cast<int>(text.size())));
    }
}

void CConsoleEdit::UpdateScrollBars() {
    const int rows = static_cast<int>(buffer_.Lines().size());
    QScrollBar* vertical = verticalScrollBar();
    // The value is an index into the held rows. 100 rows with 20 visible give 0 to 80, where the
    // last row is the lowest whole one.
    vertical->setRange(0, std::max(0, rows - VisibleRows()));
    vertical->setPageStep(VisibleRows());
    vertical->setSingleStep(1);
    // The widest row held, with the margins and the caret past its end.
    const int width = 2 * kMargin + static_cast<int>(std::ceil(widest_.Width())) + 1;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
}

void CConsoleEdit::FollowScrollBars() {
    const int64_t top = TopRow();
    const int left = horizontalScrollBar()->value();
    // The picture moves against the scroll: when the top goes from 80 to 82 with 16-pixel lines,
    // dy is -32 and the rows move up.
    const int64_t dy = (drawnTop_ - top) * LineHeight();
    const int dx = drawnLeft_ - left;
    // Stored at once, so that when one move brings two calls, from scrollContentsBy and then from
    // AddText, the second does nothing.
    drawnTop_ = top;
    drawnLeft_ = left;
    if (dx == 0 && dy == 0) return;
    // What is drawn moves; only what comes into view is painted.
    if (std::abs(dy) >= viewport()->height() || std::abs(dx) >= viewport()->width())
        viewport()->update();
    else
        viewport()->scroll(dx, static_cast<int>(dy));
}

// The deltas passed in are left aside: they tell how the bars moved, but not how many rows
// dropped, which TopRow takes in.
void CConsoleEdit::scrollContentsBy(int, int) { FollowScrollBars(); }

void CConsoleEdit::UpdateRows(int64_t from, int64_t to) {
    const int64_t top = TopRow();
    // The partly shown row at the bottom counts.
    const int64_t first = std::max(from, top);
    const int64_t last = std::min(to, top + VisibleRows());
    if (first > last) return;
    const int height = LineHeight();
    viewport()->update(QRect(0, static_cast<int>(first - top) * height, viewport()->width(),
                             static_cast<int>(last - first + 1) * height));
}

int64_t CConsoleEdit::RowAtY(int y) const {
    const int height = LineHeight();
    // Rounds down above the view as well: with 16-pixel lines, y -1 and -16 give the row above the
    // top and -17 the one before it. Plain division would put -1 in the top row.
    return TopRow() + (y >= 0 ? y / height : -1 - (-y - 1) / height);
}

CConsoleEdit::Place CConsoleEdit::PlaceAt(const QPoint& point) const {
    // Takes off the margin and the horizontal scroll that paintEvent adds, which leaves an x
    // within the row's layout.
    return PlaceAtX(RowAtY(point.y()), point.x() - kMargin + horizontalScrollBar()->value());
}

CConsoleEdit::Place CConsoleEdit::PlaceAtX(int64_t row, qreal x) const {
    // Callers may pass rows past either end, as a drag outside the text or a page move does; they
    // get the first or last row.
    row = std::clamp(row, buffer_.FirstRow(), buffer_.LastRow());
    return buffer_.Clamped({row, CConsoleRowLayouts::BoundaryAt(LayoutOf(row), x)});
}

qreal CConsoleEdit::XOf(Place place) const { return CConsoleRowLayouts::XOf(LayoutOf(place.Row), place.Unit); }

CConsoleEdit::Place CConsoleEdit::Under(const QPoint& point) const {
    // Only the row is used from here; the unit is looked up again with CharacterAt, as the
    // character pointed at is wanted and not a caret boundary.
    const Place near = PlaceAt(point);
    const int under =
        CConsoleRowLayouts::CharacterAt(LayoutOf(near.Row), point.x() - kMargin + horizontalScrollBar()->value());
    return buffer_.Clamped({near.Row, under});
}

std::pair<CConsoleEdit::Place, CConsoleEdit::Place> CConsoleEdit::WordAt(const QPoint& point) const {
    const Place under = Under(point);
    // The limits found in the shown text are used as units of the row, so the two must match unit
    // for unit.
    const auto [from, to] = ConsoleWordAt(ConsoleShownText(buffer_.Row(under.Row)), under.Unit);
    return {buffer_.Clamped({under.Row, from}), buffer_.Clamped({under.Row, to})};
}

CConsoleEdit::Place CConsoleEdit::NextWord(Place place) const {
    const std::u16string& row = buffer_.Row(place.Row);
    // Words are looked for within one row, so at its end the step goes to the start of the next
    // row instead.
    if (place.Unit == static_cast<int>(row.size())) return buffer_.NextCharacter(place);
    return buffer_.Clamped({place.Row, ConsoleNextWordStart(ConsoleShownText(row), place.Unit)});
}

CConsoleEdit::Place CConsoleEdit::PreviousWord(Place place) const {
    if (place.Unit == 0) return buffer_.PreviousCharacter(place);
    return buffer_.Clamped({place.Row, ConsolePreviousWordStart(ConsoleShownText(buffer_.Row(place.Row)), place.Unit)});
}

void CConsoleEdit::MoveCaret(Place to, bool extend, Scroll scroll) {
    wantedX_ = -1;
    // A plain move puts both ends at the caret, which leaves an empty selection; extending keeps
    // the anchor.
    Select(extend ? anchor_ : to, to, scroll);
}

void CConsoleEdit::MoveCaretKeepingX(int64_t row, bool extend) {
    const qreal x = wantedX_ >= 0 ? wantedX_ : XOf(caret_);
    MoveCaret(PlaceAtX(row, x), extend);
    // MoveCaret has just reset it, so it is put back afterwards. A caret at x 200 that passes a
    // row ending at 50 thus returns to 200 on the next long row.
    wantedX_ = x;
}

void CConsoleEdit::Select(Place anchor, Place caret, Scroll scroll) {
    const clConsoleSelection before = SelectionOffsets();
    const int64_t oldFrom = std::min(anchor_.Row, caret_.Row);
    const int64_t oldTo = std::max(anchor_.Row, caret_.Row);
    anchor_ = buffer_.Clamped(anchor);
    caret_ = buffer_.Clamped(caret);
    // Scrolls before UpdateRows, which works out the pixels to paint from the new top row.
    if (scroll == Scroll::ToCaret) ShowPlace(caret_);
    // Covers the old selection as well as the new one, so that a highlight no longer wanted is
    // painted over.
    UpdateRows(std::min({oldFrom, anchor_.Row, caret_.Row}), std::max({oldTo, anchor_.Row, caret_.Row}));
    Tell(ConsoleCaretEvents(before, SelectionOffsets()));
}

void CConsoleEdit::ShowPlace(Place place) {
    QScrollBar* vertical = verticalScrollBar();
    const int index = static_cast<int>(place.Row - buffer_.FirstRow());
    // Moves no further than needed: with 20 rows visible and the bar at 10, index 30 sets it to 30
    // - 20 + 1 = 11, and index 29 leaves it.
    if (index < vertical->value()) vertical->setValue(index);
    if (index >= vertical->value() + VisibleRows()) vertical->setValue(index - VisibleRows() + 1);
    // The caret's pixel column, with a margin's room on either side.
    QScrollBar* horizontal = horizontalScrollBar();
    const int x = kMargin + static_cast<int>(std::floor(XOf(place)));
    if (x - kMargin < horizontal->value()) horizontal->setValue(x - kMargin);
    if (x + 1 + kMargin > horizontal->value() + viewport()->width())
        horizontal->setValue(x + 1 + kMargin - viewport()->width());
}

void CConsoleEdit::PublishSelection() const {
    QClipboard* clipboard = QApplication::clipboard();
    // Does nothing on platforms without a selection clipboard, and an empty selection does not
    // replace what is there.
    if (anchor_ != caret_ && clipboard->supportsSelection())
        clipboard->setText(SelectedText(), QClipboard::Selection);
}

void CConsoleEdit::DragTo(const QPoint& point) {
    // Inside the view the selection follows the pointer; past an edge the
    // view scrolls on with it.
    const Scroll scroll = viewport()->rect().contains(point) ? Scroll::Stay : Scroll::ToCaret;
    const Place at = PlaceAt(point);
    if (!drag_.ByWords) {
        MoveCaret(at, true, scroll);
        return;
    }
    // By whole words, the first word always in.
    const auto [from, to] = WordAt(point);
    // In "one two three" with "two" double clicked, a drag to "one" puts the anchor at 7 and the
    // caret at 0; a drag to "three" puts them at 4 and 13. The anchor changes sides so that "two"
    // stays selected.
    if (at < drag_.FirstWordFrom)
        Select(drag_.FirstWordTo, from, scroll);
    else
        Select(drag_.FirstWordFrom, std::max(to, drag_.FirstWordTo), scroll);
}

void CConsoleEdit::EndDrag() {
    // Leaves the selection as it is, and may be called with no drag under way.
    drag_.Selecting = false;
    autoScroll_.stop();
}

void CConsoleEdit::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    // Qt paints no background under an opaque viewport, so the space below the last row and beside
    // short rows gets its colour here.
    painter.fillRect(area, palette().base());
    const int height = LineHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const int64_t top = TopRow();
    const Place from = std::min(anchor_, caret_);
    const Place to = std::max(anchor_, caret_);
    QTextCharFormat selected;
    selected.setBackground(palette().highlight());
    selected.setForeground(palette().highlightedText());
    painter.setPen(palette().color(QPalette::Text));
    const int64_t last = std::min(buffer_.LastRow(), top + area.bottom() / height);
    // Starts at the first row the area touches: with 16-pixel lines, an area from y 20 to 50
    // covers the rows at 1 to 3 from the top.
    for (int64_t row = top + area.top() / height; row <= last; ++row) {
        const int y = static_cast<int>(row - top) * height;
        // A row paints its own line and no more: a layout's line is taller
        // than the line spacing rounded, and a row painted alone must leave
        // the pixels of its neighbours as a whole paint does.
        const QRect band(0, y, viewport()->width(), height);
        painter.setClipRect(band);
        // An empty selection does not count, so the caret's row can still be drawn from glyphs.
        const bool inSelection = from < to && from.Row <= row && row <= to.Row;
        // Rows of the face's own characters draw their glyphs unshaped, as
        // their layouts would; a selection is drawn by the layout.
        const std::optional<QGlyphRun> glyphs = inSelection ? std::nullopt : glyphs_.Glyphs(buffer_.Row(row));
        // Draw returns false when it has not drawn the run, and the painter does it then. An empty
        // run needs neither, and no layout either.
        if (glyphs && !glyphs->isEmpty() &&
            !glyphImages_.Draw(painter, QPointF(left, y), *glyphs, band, palette().base()))
            painter.drawGlyphRun(QPointF(left, y), *glyphs);
        if (!glyphs) {
            const QTextLayout& layout = LayoutOf(row);
            QList<QTextLayout::FormatRange> selections;
            if (inSelection) {
                const int size = static_cast<int>(buffer_.Row(row).size());
                const int start = row == from.Row ? from.Unit : 0;
                const int end = row == to.Row ? to.Unit : size;
                selections.append({start, end - start, selected});
                // A selected line end shows as a little space.
                if (row < to.Row)
                    painter.fillRect(QRectF(left + CConsoleRowLayouts::XOf(layout, size), y, lineEnd_, height),
                                     palette().highlight());
            }
            layout.draw(&painter, QPointF(left, y), selections);
        }
        // Painted after the text and the highlight, which would cover it. The x is rounded down as
        // in ShowPlace, so the pixel scrolled into view is the one painted.
        if (hasFocus() && row == caret_.Row) {
            const int x = left + static_cast<int>(std::floor(XOf(caret_)));
            painter.fillRect(QRect(x, y, 1, height), palette().color(QPalette::Text));
        }
    }
}

void CConsoleEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Ranges and page steps depend on the size of the view. The rows do not: they wrap by columns,
    // so nothing is measured again.
    UpdateScrollBars();
}

void CConsoleEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // The kept x was measured in the old font.
    wantedX_ = -1;
    Remeasure();
}

void CConsoleEdit::Remeasure() {
    // Everything cached depends on the font, so it is emptied before MeasureRows, which would
    // otherwise take widths from old layouts.
    layouts_.Clear();
    widest_.Clear();
    glyphs_.Reset(font(), viewport());
    const QFontMetricsF metrics(font(), viewport());
    lineEnd_ = metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
    // The advance of a digit, so a step of the horizontal bar is about one column, and at least a
    // pixel.
    const int column = static_cast<int>(std::lround(metrics.horizontalAdvance(QLatin1Char('0'))));
    horizontalScrollBar()->setSingleStep(std::max(1, column));
    // Has to come before UpdateScrollBars, which reads the widest row.
    MeasureRows(buffer_.FirstRow());
    UpdateScrollBars();
    viewport()->update();
}

void CConsoleEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The caret is painted only with the focus, so its row changes when the focus comes or goes.
    UpdateRows(caret_.Row, caret_.Row);
}

void CConsoleEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    // Stops the timer too, so that the view does not scroll on by itself without the focus.
    EndDrag();
    UpdateRows(caret_.Row, caret_.Row);
}

void CConsoleEdit::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    EndDrag();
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
    // Moving the caret as a read-only edit does; Shift selects, Control
    // moves by words.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool selected = anchor_ != caret_;
    switch (event->key()) {
        // A selection collapses to the side of the arrow; by words, the
        // caret moves a word on from where it is.
        case Qt::Key_Left:
            if (selected && !extend && !control)
                MoveCaret(std::min(anchor_, caret_), false);
            else
                MoveCaret(control ? PreviousWord(caret_) : buffer_.PreviousCharacter(caret_), extend);
            break;
        case Qt::Key_Right:
            if (selected && !extend && !control)
                MoveCaret(std::max(anchor_, caret_), false);
            else
                MoveCaret(control ? NextWord(caret_) : buffer_.NextCharacter(caret_), extend);
            break;
        // Up and down keep the x the caret had before it moved by rows.
        case Qt::Key_Up: MoveCaretKeepingX(caret_.Row - 1, extend); break;
        case Qt::Key_Down: MoveCaretKeepingX(caret_.Row + 1, extend); break;
        // A page moves the view and the caret alike: the caret keeps its
        // place on screen.
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The view goes first, so ShowPlace normally finds the caret in view already. At
            // either end the bar stops at its range while the caret still goes on to the first or
            // last row.
            const int page = event->key() == Qt::Key_PageDown ? VisibleRows() : -VisibleRows();
            verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
            MoveCaretKeepingX(caret_.Row + page, extend);
            break;
        }
        case Qt::Key_Home: MoveCaret(control ? buffer_.Start() : Place{caret_.Row, 0}, extend); break;
        case Qt::Key_End:
            MoveCaret(control ? buffer_.End() : Place{caret_.Row, static_cast<int>(buffer_.Row(caret_.Row).size())},
                      extend);
            break;
        // Returns at once: other keys are left to the base class and publish nothing.
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    // A move without Shift leaves no selection to publish.
    if (extend) PublishSelection();
}

void CConsoleEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    drag_.Selecting = true;
    drag_.ByWords = false;
    drag_.Point = point;
    // A third click soon after a double click at the same place: the row.
    if (sinceDoubleClick_.isValid() && !sinceDoubleClick_.hasExpired(QApplication::doubleClickInterval()) &&
        (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        // Used up, so that a fourth press counts as a plain click again.
        sinceDoubleClick_.invalidate();
        const int64_t row = PlaceAt(point).Row;
        wantedX_ = -1;
        Select(Place{row, 0}, Place{row, static_cast<int>(buffer_.Row(row).size())}, Scroll::Stay);
        // Moves before the release then leave the selected row alone.
        drag_.Selecting = false;
        return;
    }
    // A click puts the caret under the pointer and leaves the view.
    MoveCaret(PlaceAt(point), event->modifiers() & Qt::ShiftModifier, Scroll::Stay);
}

void CConsoleEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Kept as the fixed part of a drag by words, which DragTo always includes.
    std::tie(drag_.FirstWordFrom, drag_.FirstWordTo) = WordAt(point);
    // Select does not reset this; MoveCaret does, and it is not used here.
    wantedX_ = -1;
    Select(drag_.FirstWordFrom, drag_.FirstWordTo, Scroll::Stay);
    drag_.Selecting = true;
    drag_.ByWords = true;
    drag_.Point = point;
    // Starts the interval in which mousePressEvent takes a press nearby as the third click.
    sinceDoubleClick_.start();
    doubleClickPoint_ = point;
}

void CConsoleEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_.Selecting || !(event->buttons() & Qt::LeftButton)) return;
    // Kept for the timer, whose event carries no pointer position.
    drag_.Point = event->position().toPoint();
    DragTo(drag_.Point);
    // Held past an edge, the view scrolls on and the selection with it.
    if (viewport()->rect().contains(drag_.Point))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(kAutoScrollMs, this);
}

void CConsoleEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The press took the button: its release ends the selection here too.
    event->setAccepted(event->button() == Qt::LeftButton);
    if (event->button() != Qt::LeftButton) return;
    EndDrag();
    // Published once, when the selection is finished, and not at each move.
    PublishSelection();
}

void CConsoleEdit::timerEvent(QTimerEvent* event) {
    // The base class may run timers of its own, so ids other than the drag's are passed on.
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // A release that went elsewhere (a menu, a message box) ends the drag.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        EndDrag();
        PublishSelection();
        return;
    }
    // Each tick takes the place under the held mouse anew, one row or
    // column further while it stays outside.
    DragTo(drag_.Point);
}

void CConsoleEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The open menu takes the mouse, so the release that would end the drag may not come here.
    EndDrag();
    // The menu of a read-only edit, in Qt's own words.
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &CConsoleEdit::Copy);
    // The menu's actions exist only while it is open; at other times keyPressEvent answers the
    // same keys.
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(anchor_ != caret_);
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                   [this] {
                       SelectAll();
                       PublishSelection();
                   })
        ->setShortcut(QKeySequence::SelectAll);
    // Returns only when the menu has closed, which is why it can be a local.
    menu.exec(event->globalPos());
}
