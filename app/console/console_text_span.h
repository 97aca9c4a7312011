#pragma once
// A span of text and what lies around an offset in it by a boundary, as a
// screen reader asks: characters (grapheme clusters), words and the runs
// between them as Qt counts them, sentences, and lines ended by line feeds.
#include <QAccessible>
#include <QString>
#include <vector>

class clConsoleTextSpan {
public:
    enum class Side { Before, At, After };

    explicit clConsoleTextSpan(QString text) : text_(std::move(text)) {}

    int Length() const { return static_cast<int>(text_.size()); }
    // The item before, at or after an offset (-1: the end), with its start
    // and end; none: an empty text and -1 for both. At the end there is no
    // item but the last line.
    QString Around(Side side, int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;

private:
    // Where items of a kind begin and end, 0 and the length included.
    std::vector<int> Stops(QAccessible::TextBoundaryType type) const;

    QString text_;
};
