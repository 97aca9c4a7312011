/*
 * Answers a screen reader's questions about a console output straight from the control, with no
 * text or selection kept here. The control counts offsets in 64 bits and the accessibility
 * interface in int, so offsets are capped on their way out. The three boundary queries differ only
 * in the side they hand to Around, which searches a few rows near the offset and takes in more
 * until the item found must be the one the whole text would give.
 */
#include "app/console/console_edit_accessible.h"

#include <algorithm>
#include <limits>

#include "app/console/console_edit.h"
#include "app/console/console_events.h"

namespace {

// An offset beyond the int range becomes 2147483647 instead of wrapping to a negative one.
int AsOffset(int64_t offset) { return static_cast<int>(std::min<int64_t>(offset, std::numeric_limits<int>::max())); }

}  // namespace

void InstallConsoleEditAccessible() { uikit::InstallAccessibleFactory<CConsoleEdit, ConsoleEditAccessible>(); }

ConsoleEditAccessible::ConsoleEditAccessible(CConsoleEdit* edit) : AccessibleTextWidget(edit) {}

// The cast holds because the constructor accepts nothing but a CConsoleEdit.
CConsoleEdit* ConsoleEditAccessible::Edit() const { return static_cast<CConsoleEdit*>(widget()); }

QAccessible::State ConsoleEditAccessible::state() const {
    QAccessible::State state = AccessibleTextWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

void ConsoleEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const clConsoleSelection selection = Edit()->SelectionOffsets();
    // Another index or an empty selection leaves both results at 0. The anchor lies after the
    // caret in a backward selection, hence the ordering below: anchor 9 and caret 4 give 4 and 9.
    if (selectionIndex != 0 || selection.Empty()) return;
    *startOffset = AsOffset(std::min(selection.Anchor, selection.Caret));
    *endOffset = AsOffset(std::max(selection.Anchor, selection.Caret));
}

int ConsoleEditAccessible::selectionCount() const { return Edit()->SelectionOffsets().Empty() ? 0 : 1; }

void ConsoleEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    // Collapsing both ends onto the caret drops the selection and leaves the caret where it was;
    // the text is untouched.
    const int64_t caret = Edit()->SelectionOffsets().Caret;
    Edit()->SelectOffsets(caret, caret);
}

void ConsoleEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // The start becomes the anchor and the end the caret, so the caret lands at endOffset.
    if (selectionIndex == 0) Edit()->SelectOffsets(startOffset, endOffset);
}

int ConsoleEditAccessible::cursorPosition() const { return AsOffset(Edit()->SelectionOffsets().Caret); }

void ConsoleEditAccessible::setCursorPosition(int position) { Edit()->SelectOffsets(position, position); }

QString ConsoleEditAccessible::text(int startOffset, int endOffset) const {
    return Edit()->ShownText(startOffset, endOffset);
}

int ConsoleEditAccessible::characterCount() const { return AsOffset(Edit()->Buffer().Length()); }

QRect ConsoleEditAccessible::characterRect(int offset) const {
    const CConsoleEdit* edit = Edit();
    // Rounded outwards, so a cell with fractional edges is covered whole.
    const QRect cell = edit->CharacterRect(offset).toAlignedRect();
    return QRect(edit->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

int ConsoleEditAccessible::offsetAtPoint(const QPoint& point) const {
    const CConsoleEdit* edit = Edit();
    const int64_t offset = edit->OffsetAt(edit->viewport()->mapFromGlobal(point));
    return offset < 0 ? -1 : AsOffset(offset);
}

void ConsoleEditAccessible::scrollToSubstring(int startIndex, int endIndex) { Edit()->ShowOffsets(startIndex, endIndex); }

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
    const clConsoleBuffer& buffer = edit->Buffer();
    const int64_t length = buffer.Length();
    const int64_t at = offset == -1 ? length : offset;  // -1 stands for the end
    if (at < 0 || at > length) return {};
    // Past the end lies nothing but the last line.
    const bool lines = boundaryType == QAccessible::LineBoundary || boundaryType == QAccessible::ParagraphBoundary;
    // At the very end, a character or word at or after the offset yields an empty string with both
    // offsets still -1; one before it can still be found.
    if (at == length && !lines && boundaryType != QAccessible::NoBoundary && side != Side::Before) return {};
    // An item found in the rows around the offset is the item of the whole
    // text, unless it runs to an edge of those rows that is not an edge of
    // the text (a run between words may go on over many line feeds): then
    // more rows are taken on that side only, the side that can hold it.
    int64_t first = buffer.RowAt(at);
    int64_t last = std::min(first + 1, buffer.LastRow());
    first = std::max(first - 1, buffer.FirstRow());
    // The whole text is wanted here, so all rows are taken; neither side is then open and the loop
    // ends on its first pass.
    if (boundaryType == QAccessible::NoBoundary) {
        first = buffer.FirstRow();
        last = buffer.LastRow();
    }
    // The step doubles to keep passes few over a long run. With rows 0 to 99 and the offset in row
    // 10, rows 9 to 11 come first; an item that keeps touching the lower edge moves last to 12,
    // 14, then 18. Each further pass moves at least one edge, so the loop ends at the latest with
    // all rows held.
    for (int64_t more = 1;; more *= 2) {
        const int64_t spanStart = buffer.RowStart(first);
        // The line feed after the last row taken stays outside the span.
        const int64_t spanEnd = buffer.RowStart(last) + static_cast<int64_t>(buffer.Row(last).size());
        const clConsoleTextSpan span(edit->ShownText(spanStart, spanEnd));
        int start = -1;
        int end = -1;
        // Offsets going in and coming out count from spanStart; a start still below 0 means
        // nothing was found.
        const QString found = span.Around(side, static_cast<int>(at - spanStart), boundaryType, &start, &end);
        const bool openStart = first > buffer.FirstRow();
        const bool openEnd = last < buffer.LastRow();
        // With nothing found, only the side asked about can hold it.
        const bool wider = start < 0 ? (side == Side::Before ? openStart : side == Side::After && openEnd)
                                     : (openStart && start == 0) || (openEnd && end == span.Length());
        const bool back = start < 0 ? side == Side::Before : openStart && start == 0;
        const bool on = start < 0 ? side == Side::After : openEnd && end == span.Length();
        if (!wider) {
            if (start >= 0) {
                *startOffset = AsOffset(spanStart + start);
                *endOffset = AsOffset(spanStart + end);
            }
            return found;
        }
        if (back) first = std::max(first - more, buffer.FirstRow());
        if (on) last = std::min(last + more, buffer.LastRow());
    }
}
