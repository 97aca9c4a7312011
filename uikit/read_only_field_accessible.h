#pragma once
// What a screen reader sees of a read-only field: a text it can read and
// select, read only and not editable.
#include "uikit/accessible_text.h"

namespace uikit {

class ReadOnlyField;

// Lets Qt find the interface below for every read-only field of this
// module, until the module ends; once is enough.
void InstallReadOnlyFieldAccessible();

class ReadOnlyFieldAccessible : public AccessibleTextWidget {
public:
    explicit ReadOnlyFieldAccessible(ReadOnlyField* field);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

private:
    ReadOnlyField* Field() const;
};

}  // namespace uikit
