#pragma once
// Each row of a console output laid out on one line, as the view hits it
// and paints the rows it cannot draw from their glyphs alone (a selection,
// characters of other faces), kept until the row changes, goes or the font
// changes, so that a paint or a click shapes no row again. A bounded number
// is kept: those near the row asked for last.
#include <QFont>
#include <QTextLayout>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QPaintDevice;

class CConsoleRowLayouts {
public:
    // The layout of a row by its number and text, made when missing.
    const QTextLayout& Of(int64_t row, const std::u16string& text, const QFont& font, const QPaintDevice* device);
    // The row's text changed.
    void Forget(int64_t row) { layouts_.erase(row); }
    // Rows before this one went.
    void DropBefore(int64_t row) { layouts_.erase(layouts_.begin(), layouts_.lower_bound(row)); }
    void Clear() { layouts_.clear(); }

    // A text laid out on one line, as a row is.
    static std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font, const QPaintDevice* device);

    // The row's line: x of a unit; the character whose cell holds x (past
    // the ends, the row's start or end); the boundary nearest to x, an edge
    // of that character. Cells lie between the x of a character's edges,
    // whatever glyphs draw it: a family of emoji in a face without them
    // draws as several boxes, and is still hit as one character.
    static qreal XOf(const QTextLayout& layout, int unit) { return layout.lineAt(0).cursorToX(unit); }
    static int CharacterAt(const QTextLayout& layout, qreal x) { return CellAt(layout, x).From; }
    static int BoundaryAt(const QTextLayout& layout, qreal x);

private:
    // A character as [From, To) with the x of its edges; outside every
    // cell, the nearest boundary twice.
    struct Cell {
        int From, To;
        qreal FromX, ToX;
    };
    static Cell CellAt(const QTextLayout& layout, qreal x);

    static constexpr size_t kKept = 512;
    std::map<int64_t, std::unique_ptr<QTextLayout>> layouts_;
};
