#pragma once
// Where each held row of a console output starts in the text its view shows:
// the rows joined by line feeds. It follows the rows append by append, so
// that turning an offset into a row costs a search, not a walk over the rows.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "app/controls/console_rows.h"

class clConsoleOffsets {
public:
    explicit clConsoleOffsets(const clConsoleRows& rows) : rows_(rows) {}

    // After the rows were cleared.
    void Clear();
    // After an append to the rows that dropped that many of the oldest.
    void Follow(size_t dropped);

    // Offset of the first unit of a held row (index 0 is the oldest).
    int64_t Start(size_t index) const { return starts_[index] - starts_.front(); }
    // Units of the whole text.
    int64_t Length() const;
    // The row that holds an offset; the line feed after a row counts with
    // it. Offsets outside the text give the first or the last row.
    size_t RowAt(int64_t offset) const;

private:
    const clConsoleRows& rows_;
    // Start of each held row, counted from a row that may have gone since.
    std::deque<int64_t> starts_{0};
};
