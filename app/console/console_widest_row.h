#pragma once
// The widest of the rows held, followed as rows come at the end and go at
// the start, so that an append costs what it adds and drops.
#include <cstdint>
#include <deque>
#include <utility>

class clConsoleWidestRow {
public:
    // The width of a row at or after the last one given (the last one again
    // when it grew).
    void Set(int64_t row, double width);
    // Rows before this one went.
    void DropBefore(int64_t row);
    void Clear() { rows_.clear(); }
    double Width() const { return rows_.empty() ? 0 : rows_.front().second; }

private:
    // Rows that may yet be the widest: widths falling from front to back.
    std::deque<std::pair<int64_t, double>> rows_;
};
