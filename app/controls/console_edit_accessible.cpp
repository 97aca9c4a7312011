/*
 * Answers Qt's accessibility questions about a CConsoleEdit by translating between text offsets
 * and the view's own positions. Offsets from the client pass through SpotOf, and positions go back
 * through OffsetOf and AsOffset. No state is held here: the anchor, caret, rows and row offsets
 * are read from the widget at the time of the call. The before, at and after queries share Around,
 * which searches a few rows and takes more when the result might continue beyond them.
 */
#include "app/controls/console_edit_accessible.h"

#include <QAccessible>
#include <algorithm>
#include <limits>

#include "app/controls/console_edit.h"

namespace {

// Qt tries the factory with the class names up an object's inheritance chain, so the exact match
// answers at the CConsoleEdit level and a null elsewhere lets Qt look further. The new interface
// passes to Qt, which deletes it.
QAccessibleInterface* CreateForConsoleEdit(const QString& className, QObject* object) {
    if (className != QLatin1String(CConsoleEdit::staticMetaObject.className())) return nullptr;
    auto* edit = qobject_cast<CConsoleEdit*>(object);
    return edit ? new ConsoleEditAccessible(edit) : nullptr;
}

// Caps at the largest int, since Qt's interface takes int offsets: 3000000000 becomes 2147483647
// instead of wrapping to a negative number.
int AsOffset(int64_t offset) { return static_cast<int>(std::min<int64_t>(offset, std::numeric_limits<int>::max())); }

}  // namespace

void InstallConsoleEditAccessible() {
    // The static initialiser runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&CreateForConsoleEdit);
        return true;
    }();
    (void)installed;
}

ConsoleEditAccessible::ConsoleEditAccessible(CConsoleEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but a CConsoleEdit.
CConsoleEdit* ConsoleEditAccessible::Edit() const { return static_cast<CConsoleEdit*>(widget()); }

QAccessible::State ConsoleEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void* ConsoleEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The text interface is a second base at its own address, so the cast must come before the
    // conversion to void*; a plain this would point at the wrong base.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void ConsoleEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const CConsoleEdit* edit = Edit();
    // There is at most one selection, index 0, and an anchor equal to the caret means none. For a
    // selection made backwards, min and max below put the ends in order.
    if (selectionIndex != 0 || edit->anchor_ == edit->caret_) return;
    *startOffset = AsOffset(edit->OffsetOf(std::min(edit->anchor_, edit->caret_)));
    *endOffset = AsOffset(edit->OffsetOf(std::max(edit->anchor_, edit->caret_)));
}

int ConsoleEditAccessible::selectionCount() const { return Edit()->anchor_ == Edit()->caret_ ? 0 : 1; }

void ConsoleEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void ConsoleEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    CConsoleEdit* edit = Edit();
    // Selecting from the caret to itself leaves an empty range where the caret already stands.
    edit->Select(edit->caret_, edit->caret_);
}

void ConsoleEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    CConsoleEdit* edit = Edit();
    edit->Select(edit->SpotOf(startOffset), edit->SpotOf(endOffset));
}

int ConsoleEditAccessible::cursorPosition() const { return AsOffset(Edit()->OffsetOf(Edit()->caret_)); }

void ConsoleEditAccessible::setCursorPosition(int position) {
    CConsoleEdit* edit = Edit();
    edit->MoveCaret(edit->SpotOf(position), false);
}

QString ConsoleEditAccessible::text(int startOffset, int endOffset) const {
    return Edit()->ShownText(startOffset, endOffset);
}

int ConsoleEditAccessible::characterCount() const { return AsOffset(Edit()->offsets_.Length()); }

QRect ConsoleEditAccessible::characterRect(int offset) const {
    const CConsoleEdit* edit = Edit();
    // Rounds outwards to whole pixels, so a cell with fractional edges is covered completely.
    const QRect cell = edit->CellOf(edit->SpotOf(offset)).toAlignedRect();
    return QRect(edit->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

int ConsoleEditAccessible::offsetAtPoint(const QPoint& point) const {
    const CConsoleEdit* edit = Edit();
    const QPoint inView = edit->viewport()->mapFromGlobal(point);
    // A point outside the viewport gets -1 rather than the nearest character.
    if (!edit->viewport()->rect().contains(inView)) return -1;
    return AsOffset(edit->OffsetOf(edit->Under(inView)));
}

void ConsoleEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The start wins where both do not fit.
    CConsoleEdit* edit = Edit();
    edit->ShowSpot(edit->SpotOf(endIndex));
    edit->ShowSpot(edit->SpotOf(startIndex));
}

QString ConsoleEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font, one colour: no attributes of its own.
    *startOffset = *endOffset = offset;
    return {};
}

QString ConsoleEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const {
    return Around(Side::Before, offset, boundaryType, startOffset, endOffset);
}

QString ConsoleEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    return Around(Side::After, offset, boundaryType, startOffset, endOffset);
}

QString ConsoleEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const {
    return Around(Side::At, offset, boundaryType, startOffset, endOffset);
}

QString ConsoleEditAccessible::Around(Side side, int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const CConsoleEdit* edit = Edit();
    const clConsoleOffsets& offsets = edit->offsets_;
    const int64_t length = offsets.Length();
    const int64_t at = offset == -1 ? length : offset;  // -1 stands for the end
    // An offset equal to the length is valid: it is the place after the last character.
    if (at < 0 || at > length) return {};
    // An item found in the rows around the offset is the item of the whole
    // text, unless it runs to an edge of those rows that is not an edge of
    // the text (a run between words may go on over many line feeds): then
    // more rows are taken.
    const size_t lastRow = edit->rows_.Lines.size() - 1;
    const size_t row = offsets.RowAt(at);
    // One row on either side is taken at first, as the item before or after the offset may lie in
    // a neighbouring row.
    size_t first = row > 0 ? row - 1 : 0;
    size_t last = std::min(row + 1, lastRow);
    // Without a boundary the item is the whole text, so all rows are taken at once and the loop
    // ends on its first pass.
    if (boundaryType == QAccessible::NoBoundary) {
        first = 0;
        last = lastRow;
    }
    // The step doubles to keep the number of passes small. From rows 4 to 6 of a long text the
    // span grows to 3 to 7, 1 to 9, then 0 to 13. It must end, because a span of all rows has no
    // open edge.
    for (size_t more = 1;; more *= 2) {
        const int64_t spanStart = offsets.Start(first);
        // The line feed after the last row is left out. Rows "ab" and "c" start at 0 and 3, so a
        // span of both ends at 4.
        const int64_t spanEnd = offsets.Start(last) + static_cast<int64_t>(edit->rows_.Lines[last].size());
        const clConsoleTextSpan span(edit->ShownText(spanStart, spanEnd));
        int start = -1;
        int end = -1;
        const QString found = span.Around(side, static_cast<int>(at - spanStart), boundaryType, &start, &end);
        const bool openStart = first > 0;
        const bool openEnd = last < lastRow;
        // Finding nothing settles the matter only when no rows remain outside the span; an item
        // touching an open edge may be cut short there.
        const bool atEdge =
            start < 0 ? openStart || openEnd : (openStart && start == 0) || (openEnd && end == span.Length());
        if (!atEdge) {
            // With nothing found in the whole text, both offsets keep the -1 set at the top.
            if (start >= 0) {
                *startOffset = AsOffset(spanStart + start);
                *endOffset = AsOffset(spanStart + end);
            }
            return found;
        }
        // The comparison comes before the subtraction because size_t would wrap below zero.
        first = first > more ? first - more : 0;
        last = std::min(last + more, lastRow);
    }
}
