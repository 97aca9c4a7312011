#pragma once
// The rows of a console output: text wrapped at a number of display columns
// (half-width units), at most a number of rows, the oldest dropped first.
// Each append reports how many rows it dropped, so a view can follow.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

// Display columns of a code unit: 1 for ASCII and the half-width forms,
// 2 for everything else (a high surrogate stands for its whole pair).
int ConsoleCharWidth(char16_t unit);

// Units of the character that starts text (count units, above 0): a high
// surrogate takes the next unit with it, whatever that is.
size_t ConsoleCharUnits(const char16_t* text, size_t count);

// The row limit in force for a wanted one: at least 1, and no more than
// keeps the text limit, (rows + 3) x 2 x wrapColumns units, within 32 bits.
int32_t ClampConsoleRows(int32_t rows, int32_t wrapColumns);

class clConsoleRows {
public:
    // Wrap width (above 0) and row limit (clamped); then cleared.
    void Configure(int32_t wrapColumns, int32_t maxRows);
    // One empty row, column 0.
    void Clear();
    // Appends count units of text, stopping early at a 0 unit; returns
    // the number of the oldest rows that went for the limit.
    size_t Add(const char16_t* text, size_t count);

    std::deque<std::u16string> Lines{u""};  // oldest first; the last is being filled
    int32_t Column = 0;  // display columns used in the last row
    int32_t WrapColumns = 78;
    int32_t MaxRows = 1;

private:
    // Starts a new row; true when the oldest went for it.
    bool NewLine();
};
