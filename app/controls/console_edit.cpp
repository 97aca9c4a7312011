#include "app/controls/console_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "uikit/color.h"
#include "uikit/fixed_font.h"

namespace {

constexpr int kMargin = 3;  // pixels left of the text

// The row as the view shows it: units that a text line would break at (line
// feed, carriage return, line and paragraph separators, frame marks) show
// as U+FFFD, so the view keeps exactly one line per row.
QString ViewRow(const std::u16string& row) {
    // Built from the units as they are: no byte-order mark is taken off.
    QString shown(reinterpret_cast<const QChar*>(row.data()), static_cast<qsizetype>(row.size()));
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
    if (at >= row.size()) return static_cast<int>(row.size());
    return unit + static_cast<int>(ConsoleCharUnits(row.data() + at, row.size() - at));
}

// The start of the character that holds unit (unit itself at a boundary).
int CharacterStart(const std::u16string& row, int unit) {
    unit = std::min(unit, static_cast<int>(row.size()));
    int start = 0;
    for (int next = NextUnit(row, 0); start < unit && next <= unit; next = NextUnit(row, next)) start = next;
    return start;
}

// The start of the character before unit.
int PreviousUnit(const std::u16string& row, int unit) { return unit <= 0 ? 0 : CharacterStart(row, unit - 1); }

}  // namespace

CConsoleEdit::CConsoleEdit(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    SetBkColor(0xFFFFFF);
}

void CConsoleEdit::Configure(int32_t wrapColumns, int32_t maxRows) {
    SetBkColor(0xFFFFFF);
    rows_.Configure(wrapColumns, maxRows);
    Ready = true;
    Clear();
}

int CConsoleEdit::Clear() {
    if (!Ready) return 1;
    rows_.Clear();
    dropped_ = 0;
    anchor_ = caret_ = Spot{};
    UpdateScrollBars();
    viewport()->update();
    return 0;
}

int CConsoleEdit::AddText(const char16_t* text, size_t count) {
    if (!Ready) return 1;
    dropped_ += static_cast<int64_t>(rows_.Add(text, count));
    // A selection in rows that went keeps what is left of it.
    anchor_ = Clamped(anchor_);
    caret_ = Clamped(caret_);
    UpdateScrollBars();
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
    return 0;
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
    setFont(uikit::FixedPitchFont(parent->font()));
    return 0;
}

QString CConsoleEdit::toPlainText() const {
    QString text;
    for (size_t index = 0; index < rows_.Lines.size(); ++index) {
        if (index > 0) text += QLatin1Char('\n');
        text += ViewRow(rows_.Lines[index]);
    }
    return text;
}

QString CConsoleEdit::SelectedText() const {
    const Spot from = std::min(anchor_, caret_);
    const Spot to = std::max(anchor_, caret_);
    std::u16string text;
    for (int64_t row = from.Row; row <= to.Row; ++row) {
        const std::u16string& line = rows_.Lines[RowIndex(row)];
        const size_t start = row == from.Row ? static_cast<size_t>(from.Unit) : 0;
        const size_t end = row == to.Row ? static_cast<size_t>(to.Unit) : line.size();
        if (row > from.Row) text += u'\n';
        text.append(line, start, end - start);
    }
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

void CConsoleEdit::SelectAll() {
    anchor_ = Spot{dropped_, 0};
    caret_ = End();
    ShowCaret();
    viewport()->update();
}

void CConsoleEdit::Copy() const {
    const QString text = SelectedText();
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

size_t CConsoleEdit::RowIndex(int64_t row) const { return static_cast<size_t>(row - dropped_); }

CConsoleEdit::Spot CConsoleEdit::Clamped(Spot spot) const {
    if (spot.Row < dropped_) return Spot{dropped_, 0};
    const int64_t last = dropped_ + static_cast<int64_t>(rows_.Lines.size()) - 1;
    if (spot.Row > last) return End();
    const std::u16string& row = rows_.Lines[RowIndex(spot.Row)];
    spot.Unit = CharacterStart(row, std::clamp(spot.Unit, 0, static_cast<int>(row.size())));
    return spot;
}

CConsoleEdit::Spot CConsoleEdit::End() const {
    return Spot{dropped_ + static_cast<int64_t>(rows_.Lines.size()) - 1, static_cast<int>(rows_.Lines.back().size())};
}

int CConsoleEdit::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int CConsoleEdit::VisibleRows() const { return std::max(1, viewport()->height() / LineHeight()); }

void CConsoleEdit::UpdateScrollBars() {
    const int rows = static_cast<int>(rows_.Lines.size());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, rows - VisibleRows()));
    vertical->setPageStep(VisibleRows());
    vertical->setSingleStep(1);
    // A row holds at most the wrap width in half-width columns.
    const int width = 2 * kMargin + rows_.WrapColumns * fontMetrics().horizontalAdvance(QLatin1Char('0'));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

CConsoleEdit::Spot CConsoleEdit::SpotAt(const QPoint& point) const {
    const int line = point.y() >= 0 ? point.y() / LineHeight() : -1 - (-point.y() - 1) / LineHeight();
    return SpotAtX(dropped_ + verticalScrollBar()->value() + line, point.x() - kMargin + horizontalScrollBar()->value());
}

CConsoleEdit::Spot CConsoleEdit::SpotAtX(int64_t row, int x) const {
    row = std::clamp<int64_t>(row, dropped_, dropped_ + static_cast<int64_t>(rows_.Lines.size()) - 1);
    const std::u16string& line = rows_.Lines[RowIndex(row)];
    const QString shown = ViewRow(line);
    const QFontMetrics metrics = fontMetrics();
    // The boundary nearest to x, between whole characters.
    int unit = 0;
    while (unit < static_cast<int>(line.size())) {
        const int next = NextUnit(line, unit);
        const int middle = (metrics.horizontalAdvance(shown.left(unit)) + metrics.horizontalAdvance(shown.left(next))) / 2;
        if (x < middle) break;
        unit = next;
    }
    return Spot{row, unit};
}

int CConsoleEdit::XOf(Spot spot) const {
    return fontMetrics().horizontalAdvance(ViewRow(rows_.Lines[RowIndex(spot.Row)]).left(spot.Unit));
}

void CConsoleEdit::MoveCaret(Spot to, bool extend) {
    caret_ = Clamped(to);
    if (!extend) anchor_ = caret_;
    ShowCaret();
    viewport()->update();
}

void CConsoleEdit::ShowCaret() {
    QScrollBar* vertical = verticalScrollBar();
    const int index = static_cast<int>(RowIndex(caret_.Row));
    if (index < vertical->value()) vertical->setValue(index);
    if (index >= vertical->value() + VisibleRows()) vertical->setValue(index - VisibleRows() + 1);
}

void CConsoleEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int height = LineHeight();
    const int left = kMargin - horizontalScrollBar()->value();
    const int top = verticalScrollBar()->value();
    const Spot from = std::min(anchor_, caret_);
    const Spot to = std::max(anchor_, caret_);
    for (int line = 0; line <= VisibleRows() && top + line < static_cast<int>(rows_.Lines.size()); ++line) {
        const int64_t row = dropped_ + top + line;
        const QString shown = ViewRow(rows_.Lines[RowIndex(row)]);
        const int y = line * height;
        const int baseline = y + metrics.ascent();
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(left, baseline, shown);
        if (from < to && from.Row <= row && row <= to.Row) {
            const int start = row == from.Row ? from.Unit : 0;
            const int end = row == to.Row ? to.Unit : static_cast<int>(shown.size());
            const int x0 = left + metrics.horizontalAdvance(shown.left(start));
            // A selected line end shows as a little space.
            const int x1 = left + metrics.horizontalAdvance(shown.left(end)) +
                           (row < to.Row ? metrics.horizontalAdvance(QLatin1Char(' ')) / 2 : 0);
            const QRect selected(x0, y, x1 - x0, height);
            painter.fillRect(selected, palette().highlight());
            painter.save();
            painter.setClipRect(selected);
            painter.setPen(palette().color(QPalette::HighlightedText));
            painter.drawText(left, baseline, shown);
            painter.restore();
        }
        if (hasFocus() && row == caret_.Row) {
            const int x = left + XOf(caret_);
            painter.fillRect(QRect(x, y, 1, height), palette().color(QPalette::Text));
        }
    }
}

void CConsoleEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CConsoleEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateScrollBars();
}

void CConsoleEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CConsoleEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CConsoleEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    // Moving the caret as a read-only edit does; Shift selects.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const std::u16string& row = rows_.Lines[RowIndex(caret_.Row)];
    Spot to = caret_;
    switch (event->key()) {
        case Qt::Key_Left:
            if (caret_.Unit > 0) {
                to.Unit = PreviousUnit(row, caret_.Unit);
            } else if (caret_.Row > dropped_) {
                to = Spot{caret_.Row - 1, static_cast<int>(rows_.Lines[RowIndex(caret_.Row - 1)].size())};
            }
            break;
        case Qt::Key_Right:
            if (caret_.Unit < static_cast<int>(row.size())) {
                to.Unit = NextUnit(row, caret_.Unit);
            } else {
                to = Spot{caret_.Row + 1, 0};
            }
            break;
        // Up and down keep the caret's place across the row.
        case Qt::Key_Up: to = SpotAtX(caret_.Row - 1, XOf(caret_)); break;
        case Qt::Key_Down: to = SpotAtX(caret_.Row + 1, XOf(caret_)); break;
        case Qt::Key_PageUp: to = SpotAtX(caret_.Row - VisibleRows(), XOf(caret_)); break;
        case Qt::Key_PageDown: to = SpotAtX(caret_.Row + VisibleRows(), XOf(caret_)); break;
        case Qt::Key_Home: to = control ? Spot{dropped_, 0} : Spot{caret_.Row, 0}; break;
        case Qt::Key_End: to = control ? End() : Spot{caret_.Row, static_cast<int>(row.size())}; break;
        default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    MoveCaret(to, extend);
}

void CConsoleEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    MoveCaret(SpotAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void CConsoleEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // Dragging past the top or the bottom scrolls on.
    MoveCaret(SpotAt(event->position().toPoint()), true);
}

void CConsoleEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The press took the button: its release ends the selection here too.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void CConsoleEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu of a read-only edit, in Qt's own words.
    QMenu menu(this);
    QAction* copy = menu.addAction(QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, &CConsoleEdit::Copy);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(anchor_ != caret_);
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this, &CConsoleEdit::SelectAll)
        ->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}
