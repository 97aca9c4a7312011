/*
 * Keeps appended UTF-16 text as rows broken at line feeds and at a wrap width, and drops the
 * oldest row once a limit is passed. Add cuts the text at line feeds, AddRun cuts each piece into
 * characters and fills the last row, and NewLine opens the next one. lines_ and starts_ grow and
 * shrink together; the starts are not rebased after a drop, so readers subtract the first one.
 * Appending and clearing return a clConsoleChange, and the queries turn row places into offsets
 * and back.
 */
#include "app/console/console_buffer.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>

#include "app/console/console_text.h"

int32_t ClampConsoleRows(int32_t rows, int32_t wrapColumns) {
    // The row being filled always exists.
    if (rows < 1) return 1;
    // With 80 columns, 2147483647 / 160 gives 13421772, so the largest count is 13421769;
    // (13421769 + 3) x 160 = 2147483520 still fits. wrapColumns must be above 0, as it divides.
    const int32_t largest = std::numeric_limits<int32_t>::max() / (2 * wrapColumns) - 3;
    return rows > largest ? largest : rows;
}

clConsoleChange clConsoleBuffer::Configure(int32_t wrapColumns, int32_t maxRows) {
    // Held rows are not wrapped anew: they go, and the change returned removes them at their old
    // length.
    wrapColumns_ = wrapColumns;
    maxRows_ = ClampConsoleRows(maxRows, wrapColumns);
    return Clear();
}

clConsoleChange clConsoleBuffer::Clear() {
    const clConsoleChange change{Length(), 0, 0};
    // Rows are stored as they come: nothing is reserved for the limit.
    lines_.assign(1, std::u16string());
    starts_.assign(1, 0);
    // Numbers start again at 0, so a place kept from before no longer names the same row.
    firstRow_ = 0;
    column_ = 0;
    return change;
}

bool clConsoleBuffer::NewLine() {
    column_ = 0;
    // The 1 is the joining line feed, counted after wrapped rows too: after "abc" at 0 and "de" at
    // 4, the next row starts at 7.
    starts_.push_back(starts_.back() + static_cast<int64_t>(lines_.back().size()) + 1);
    lines_.emplace_back();
    if (lines_.size() <= static_cast<size_t>(maxRows_)) return false;
    // The row goes with its line feed. The new row is already in, so starts_[1] exists even at a
    // limit of one row.
    droppedUnits_ += starts_[1] - starts_[0];
    lines_.pop_front();
    starts_.pop_front();
    ++firstRow_;
    return true;
}

void clConsoleBuffer::Put(const char16_t* units, size_t count, int width) {
    // At 4 of 5 columns a character of width 2 goes to a new row. An empty row takes it whatever
    // its width, or a character wider than the row would leave an empty row before it.
    if (column_ > 0 && column_ + width > wrapColumns_) dropped_ += NewLine();
    lines_.back().append(units, count);
    column_ += width;
    // A full row ends at once, so a line feed straight after it makes an empty row.
    if (column_ >= wrapColumns_) dropped_ += NewLine();
}

void clConsoleBuffer::AddRun(const char16_t* text, size_t count) {
    // This path does not look at the row's last character, so the test has to turn away text that
    // could join it.
    if (ConsoleEachUnitACharacter(text, count)) {
        // As Put does unit by unit, a row's worth at a time.
        for (size_t at = 0; at < count;) {
            size_t end = at;
            int32_t column = column_;
            bool full = false;
            while (end < count && !full) {
                const int width = ConsoleCharWidth(text[end]);
                // When not even the first character fits, nothing is appended and only the row
                // ends; the next round starts at column 0 and takes at least one, so the loop
                // advances.
                full = column > 0 && column + width > wrapColumns_;
                if (full) break;
                column += width;
                ++end;
                full = column >= wrapColumns_;
            }
            lines_.back().append(text + at, end - at);
            column_ = column;
            if (full) dropped_ += NewLine();
            at = end;
        }
        return;
    }
    // The last character of the row being filled may go on in this text
    // (a mark after "か", the second half of a pair or of a flag).
    std::u16string& row = lines_.back();
    const size_t tail = row.size() - static_cast<size_t>(ConsolePreviousCharacter(row, static_cast<int>(row.size())));
    // Finder positions are text offsets plus tail, so the shown text must match the units one for
    // one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme,
                               ConsoleShownText(row.data() + row.size() - tail, tail) + ConsoleShownText(text, count));
    size_t at = 0;
    finder.setPosition(static_cast<qsizetype>(tail));
    // The text starts inside that character: the units up to its end join the row without changing
    // column_ or wrapping.
    if (tail > 0 && !finder.isAtBoundary()) {
        at = static_cast<size_t>(finder.toNextBoundary()) - tail;
        row.append(text, at);
    }
    while (at < count) {
        finder.setPosition(static_cast<qsizetype>(tail + at));
        const size_t next = static_cast<size_t>(finder.toNextBoundary()) - tail;
        Put(text + at, next - at, ConsoleCharWidth(text[at]));
        at = next;
    }
}

clConsoleChange clConsoleBuffer::Add(const char16_t* text, size_t count) {
    const int64_t oldLength = Length();
    const size_t oldRows = lines_.size();
    dropped_ = 0;
    droppedUnits_ = 0;
    const size_t length = static_cast<size_t>(std::find(text, text + count, u'\0') - text);
    for (size_t at = 0; at < length;) {
        if (text[at] == u'\n') {
            dropped_ += NewLine();
            ++at;
            continue;
        }
        const size_t end = static_cast<size_t>(std::find(text + at, text + length, u'\n') - text);
        AddRun(text + at, end - at);
        at = end;
    }
    // Every row held before went: the text is new from its start.
    if (dropped_ >= oldRows) return {oldLength, 0, Length()};
    // With "ab" and "cd" held and a limit of two rows, adding a line feed and "ef" drops 3 of the
    // 5 units; 2 are kept and 5 - 2 = 3 come in at 2.
    const int64_t kept = oldLength - droppedUnits_;
    return {droppedUnits_, kept, Length() - kept};
}

int64_t clConsoleBuffer::Length() const {
    return starts_.back() - starts_.front() + static_cast<int64_t>(lines_.back().size());
}

int64_t clConsoleBuffer::RowStart(int64_t row) const {
    return starts_[static_cast<size_t>(row - firstRow_)] - starts_.front();
}

int64_t clConsoleBuffer::RowAt(int64_t offset) const {
    // The last row whose start is at or before the offset.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), starts_.front() + offset);
    // With rows "abc" and "de", offset 3 is the first row's line feed and still in it; 4 begins
    // the second.
    return firstRow_ + (after == starts_.begin() ? 0 : (after - starts_.begin()) - 1);
}

clConsolePlace clConsoleBuffer::Clamped(clConsolePlace place) const {
    if (place.Row < firstRow_) return Start();
    if (place.Row > LastRow()) return End();
    place.Unit = ConsoleCharacterStart(Row(place.Row), place.Unit);
    return place;
}

clConsolePlace clConsoleBuffer::End() const { return {LastRow(), static_cast<int>(lines_.back().size())}; }

clConsolePlace clConsoleBuffer::PlaceOf(int64_t offset) const {
    offset = std::clamp<int64_t>(offset, 0, Length());
    const int64_t row = RowAt(offset);
    return Clamped({row, static_cast<int>(std::min<int64_t>(offset - RowStart(row), Row(row).size()))});
}

clConsolePlace clConsoleBuffer::NextCharacter(clConsolePlace place) const {
    place = Clamped(place);
    const std::u16string& row = Row(place.Row);
    if (place.Unit < static_cast<int>(row.size())) return {place.Row, ConsoleNextCharacter(row, place.Unit)};
    return place.Row < LastRow() ? clConsolePlace{place.Row + 1, 0} : place;
}

clConsolePlace clConsoleBuffer::PreviousCharacter(clConsolePlace place) const {
    place = Clamped(place);
    if (place.Unit > 0) return {place.Row, ConsolePreviousCharacter(Row(place.Row), place.Unit)};
    if (place.Row == firstRow_) return place;
    return {place.Row - 1, static_cast<int>(Row(place.Row - 1).size())};
}

std::u16string clConsoleBuffer::Text(clConsolePlace from, clConsolePlace to) const {
    from = Clamped(from);
    to = std::max(from, Clamped(to));
    std::u16string text;
    for (int64_t row = from.Row; row <= to.Row; ++row) {
        const std::u16string& line = Row(row);
        const size_t start = row == from.Row ? static_cast<size_t>(from.Unit) : 0;
        const size_t end = row == to.Row ? static_cast<size_t>(to.Unit) : line.size();
        if (row > from.Row) text += u'\n';
        text.append(line, start, end - start);
    }
    return text;
}

std::u16string clConsoleBuffer::Text(int64_t from, int64_t to) const {
    // Offsets need not lie on character boundaries: counted unit by unit.
    from = std::clamp<int64_t>(from, 0, Length());
    to = std::clamp<int64_t>(to, from, Length());
    std::u16string text;
    text.reserve(static_cast<size_t>(to - from));
    for (int64_t row = RowAt(from); row <= LastRow() && RowStart(row) <= to; ++row) {
        const int64_t start = RowStart(row);
        const std::u16string& line = Row(row);
        const int64_t begin = std::max<int64_t>(from, start) - start;
        const int64_t end = std::min<int64_t>(to - start, static_cast<int64_t>(line.size()));
        // From 2 to 5 of "abc" and "de" this takes "c", then the line feed at 3, then "d" from the
        // next row.
        if (begin < end) text.append(line, static_cast<size_t>(begin), static_cast<size_t>(end - begin));
        // The line feed after the row, where it lies within.
        if (row < LastRow() && start + static_cast<int64_t>(line.size()) >= from &&
            start + static_cast<int64_t>(line.size()) < to)
            text += u'\n';
    }
    return text;
}
