#pragma once
// What a screen reader sees of a console output: a read-only multi-line
// text, the rows joined by line feeds, read row by row rather than as one
// text built anew for every question.
#include <QString>

#include "app/console/console_text_span.h"
#include "uikit/accessible_text.h"

class CConsoleEdit;

// Lets Qt find the interface below for every console output; once is enough.
void InstallConsoleEditAccessible();

class ConsoleEditAccessible : public uikit::AccessibleTextWidget {
public:
    explicit ConsoleEditAccessible(CConsoleEdit* edit);

    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

private:
    using Side = clConsoleTextSpan::Side;
    // The text by a boundary around an offset, as in the whole text, found
    // in the rows around the offset alone.
    QString Around(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                   int* endOffset) const;
    CConsoleEdit* Edit() const;
};
