#pragma once
// The text of a console output: rows wrapped at a number of display columns
// (half-width units), at most a number of rows, the oldest dropped first.
// Rows are numbered from the first row since the last clear, so a place in
// them stays put while older rows drop. Offsets count UTF-16 units of the
// rows joined by line feeds. Every change reports what it did to that text,
// so that a view and a screen reader can follow it.
#include <compare>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// The row limit in force for a wanted one: at least 1, and no more than
// keeps the text limit, (rows + 3) x 2 x wrapColumns units, within 32 bits.
int32_t ClampConsoleRows(int32_t rows, int32_t wrapColumns);

// A place between two characters: a row by its number and a unit in it.
struct clConsolePlace {
    int64_t Row = 0;
    int Unit = 0;
    auto operator<=>(const clConsolePlace&) const = default;
};

// A change of the joined text: first Removed units went from its start, then
// Inserted units came in at InsertAt (an offset in what was left).
struct clConsoleChange {
    int64_t Removed = 0;
    int64_t InsertAt = 0;
    int64_t Inserted = 0;
    bool operator==(const clConsoleChange&) const = default;
};

class clConsoleBuffer {
public:
    // Wrap width (above 0) and row limit (clamped); then cleared.
    clConsoleChange Configure(int32_t wrapColumns, int32_t maxRows);
    // One empty row, column 0.
    clConsoleChange Clear();
    // Appends count units of text, stopping early at a 0 unit. A line feed
    // ends a row; a character never straddles the wrap, and one wider than a
    // row stands alone.
    clConsoleChange Add(const char16_t* text, size_t count);

    const std::deque<std::u16string>& Lines() const { return lines_; }  // oldest first
    int32_t Column() const { return column_; }  // display columns used in the last row
    int32_t WrapColumns() const { return wrapColumns_; }
    int32_t MaxRows() const { return maxRows_; }

    int64_t FirstRow() const { return firstRow_; }
    int64_t LastRow() const { return firstRow_ + static_cast<int64_t>(lines_.size()) - 1; }
    // A held row by its number.
    const std::u16string& Row(int64_t row) const { return lines_[static_cast<size_t>(row - firstRow_)]; }

    int64_t Length() const;
    // Where a held row starts; the row that holds an offset (the line feed
    // after a row counts with it; offsets outside give the first or last row).
    int64_t RowStart(int64_t row) const;
    int64_t RowAt(int64_t offset) const;

    // A place held and on a character boundary: before the rows held, the
    // start; past them, the end; inside a character, its start.
    clConsolePlace Clamped(clConsolePlace place) const;
    clConsolePlace Start() const { return {firstRow_, 0}; }
    clConsolePlace End() const;
    int64_t OffsetOf(clConsolePlace place) const { return RowStart(place.Row) + place.Unit; }
    clConsolePlace PlaceOf(int64_t offset) const;
    // One character on, across the end of a row; none past the ends.
    clConsolePlace NextCharacter(clConsolePlace place) const;
    clConsolePlace PreviousCharacter(clConsolePlace place) const;

    // The rows as held between two places or offsets, joined by line feeds.
    std::u16string Text(clConsolePlace from, clConsolePlace to) const;
    std::u16string Text(int64_t from, int64_t to) const;

private:
    // Starts a new row; true when the oldest went for it.
    bool NewLine();
    // One character of a row: a new row first when it would pass the wrap.
    void Put(const char16_t* units, size_t count, int width);
    // Units up to a line feed.
    void AddRun(const char16_t* text, size_t count);

    std::deque<std::u16string> lines_{u""};
    // Start of each held row, counted from a row that may have gone since.
    std::deque<int64_t> starts_{0};
    int64_t firstRow_ = 0;
    int32_t column_ = 0;
    int32_t wrapColumns_ = 78;
    int32_t maxRows_ = 1;
    // Rows and units that went during the append under way.
    size_t dropped_ = 0;
    int64_t droppedUnits_ = 0;
};
