#pragma once
// What a screen reader sees of a console output: a read-only multi-line
// text, the rows joined by line feeds, read row by row rather than as one
// text built anew for every question.
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QString>

class CConsoleEdit;

// Lets Qt find the interface below for every console output; once is enough.
void InstallConsoleEditAccessible();

class ConsoleEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ConsoleEditAccessible(CConsoleEdit* edit);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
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
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    enum class Side { Before, At, After };
    // The text by a boundary around an offset, as Qt finds it in a whole
    // text, found in the rows around the offset alone.
    QString Around(Side side, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                   int* endOffset) const;
    CConsoleEdit* Edit() const;
};

// A text standing alone, answering boundary questions by Qt's own rules.
class ConsoleTextPiece : public QAccessibleTextInterface {
public:
    explicit ConsoleTextPiece(QString text) : text_(std::move(text)) {}

    QString text(int startOffset, int endOffset) const override { return text_.mid(startOffset, endOffset - startOffset); }
    int characterCount() const override { return static_cast<int>(text_.size()); }

    // A piece is only read.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int*, int*) const override { return {}; }

private:
    QString text_;
};
