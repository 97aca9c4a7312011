/*
 * Splits incoming text into rows by display columns and drops the oldest beyond MaxRows. Add
 * appends to the last row and calls NewLine at line feeds and wraps; Lines and Column must change
 * together, and Lines keeps at least one row.
 */
#include "app/controls/console_rows.h"

#include <limits>

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

int ConsoleCharWidth(char16_t unit) {
    if (unit <= 0x7F) return 1;
    if (unit >= 0xFF61 && unit <= 0xFFDC) return 1;  // half-width katakana and Hangul
    if (unit >= 0xFFE8 && unit <= 0xFFEE) return 1;  // half-width symbols
    return 2;
}

size_t ConsoleCharUnits(const char16_t* text, size_t count) {
    return IsHighSurrogate(text[0]) && count > 1 ? 2 : 1;
}

int32_t ClampConsoleRows(int32_t rows, int32_t wrapColumns) {
    // The row being filled always exists.
    if (rows < 1) return 1;
    // For 78 columns, 2147483647 / 156 is 13765920, less 3 gives 13765917 rows.
    const int32_t largest = std::numeric_limits<int32_t>::max() / (2 * wrapColumns) - 3;
    return rows > largest ? largest : rows;
}

void clConsoleRows::Configure(int32_t wrapColumns, int32_t maxRows) {
    WrapColumns = wrapColumns;
    MaxRows = ClampConsoleRows(maxRows, wrapColumns);
    Clear();
}

void clConsoleRows::Clear() {
    // Rows are stored as they come: nothing is reserved for the limit.
    Lines.assign(1, std::u16string());
    Column = 0;
}

bool clConsoleRows::NewLine() {
    Column = 0;
    // Dropping before adding keeps the count within MaxRows; at a limit of 1 the sole row is
    // replaced.
    const bool full = Lines.size() >= static_cast<size_t>(MaxRows);
    if (full) Lines.pop_front();
    Lines.emplace_back();
    return full;
}

size_t clConsoleRows::Add(const char16_t* text, size_t count) {
    size_t dropped = 0;
    size_t i = 0;
    while (i < count && text[i] != 0) {
        if (text[i] == u'\n') {
            dropped += NewLine();
            ++i;
            continue;
        }
        const size_t units = ConsoleCharUnits(text + i, count - i);
        const int width = ConsoleCharWidth(text[i]);
        // A wide character never straddles the wrap.
        if (width == 2 && Column >= WrapColumns - 1) dropped += NewLine();
        Lines.back().append(text + i, units);
        i += units;
        Column += width;
        // A full row is closed at once, so a line feed right after 78 narrow characters leaves an
        // empty row.
        if (Column >= WrapColumns) dropped += NewLine();
    }
    return dropped;
}
