/*
 * Answers a screen reader's questions straight from the live field, keeping no copy of text, caret
 * or selection. Offsets count characters of the field's text, and a range ends before its end
 * offset. The field has one selection at most, at index 0, so other indexes are ignored. Points
 * and rectangles are exchanged in screen coordinates and converted here.
 */
#include "uikit/read_only_field_accessible.h"

#include "uikit/read_only_field.h"

namespace uikit {

void InstallReadOnlyFieldAccessible() { InstallAccessibleFactory<ReadOnlyField, ReadOnlyFieldAccessible>(); }

ReadOnlyFieldAccessible::ReadOnlyFieldAccessible(ReadOnlyField* field) : AccessibleTextWidget(field) {}

ReadOnlyField* ReadOnlyFieldAccessible::Field() const { return static_cast<ReadOnlyField*>(widget()); }

QString ReadOnlyFieldAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) return Field()->text();
    return QAccessibleWidget::text(type);
}

QAccessible::State ReadOnlyFieldAccessible::state() const {
    QAccessible::State state = AccessibleTextWidget::state();
    state.readOnly = Field()->isReadOnly();
    // Derived from readOnly, so the two can't both be reported.
    state.editable = !state.readOnly;
    return state;
}

void ReadOnlyFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const ReadOnlyField* field = Field();
    // Both offsets are already 0 here, so the caller gets an empty range rather than unset values.
    if (selectionIndex != 0 || !field->hasSelectedText()) return;
    *startOffset = field->selectionStart();
    *endOffset = field->selectionEnd();
}

int ReadOnlyFieldAccessible::selectionCount() const { return Field()->hasSelectedText() ? 1 : 0; }

void ReadOnlyFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Field()->deselect();
}

void ReadOnlyFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    // The field wants a length, not an end: 2 to 5 becomes setSelection(2, 3).
    Field()->setSelection(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::cursorPosition() const { return Field()->cursorPosition(); }

void ReadOnlyFieldAccessible::setCursorPosition(int position) { Field()->setCursorPosition(position); }

QString ReadOnlyFieldAccessible::text(int startOffset, int endOffset) const {
    // mid() takes a length of -1 as the rest of the text, so a range such as 3 to 2 must stop
    // here.
    if (startOffset > endOffset) return {};
    return Field()->text().mid(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::characterCount() const { return static_cast<int>(Field()->text().size()); }

QRect ReadOnlyFieldAccessible::characterRect(int offset) const {
    const ReadOnlyField* field = Field();
    const QRect cell = field->CharacterRect(offset);
    // An offset outside the text stays an empty rectangle instead of being mapped to a place on
    // screen.
    return cell.isEmpty() ? QRect() : QRect(field->mapToGlobal(cell.topLeft()), cell.size());
}

int ReadOnlyFieldAccessible::offsetAtPoint(const QPoint& point) const {
    ReadOnlyField* field = Field();
    const QPoint at = field->mapFromGlobal(point);
    return field->rect().contains(at) ? field->cursorPositionAt(at) : -1;
}

// Moving the caret makes the line edit scroll to it; this also drops the selection.
void ReadOnlyFieldAccessible::scrollToSubstring(int startIndex, int) { Field()->setCursorPosition(startIndex); }

}  // namespace uikit
